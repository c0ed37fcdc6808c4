#pragma once

#include <string>

class IComboBox;

// The context of a group entry: the context of the first group code the entry
// text contains; empty (the whole organisation) when it contains none.
std::string GroupToContext(const std::string& strGroupe);

// The context to list now. With a group selected, its text goes into
// `strGroupe` and its context is returned. With none selected, the entry of
// the user's own group (from `ownContext`, e.g. ".420.MONTVALOR") is selected
// and `ownContext` itself is returned; `strGroupe` is left as it is.
std::string GetCurrentContext(IComboBox& comboGroupe, const std::string& ownContext,
                              std::string& strGroupe);
