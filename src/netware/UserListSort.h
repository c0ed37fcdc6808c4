#pragma once

#include <string>

class IListView;

// Sorts the user list by the texts of `column`, ascending, with the result of
// a selection sort that exchanges the cell texts of rows: texts compare as
// unsigned bytes, equal texts keep that sort's own order, each row whose texts
// were exchanged takes its icon from its "IMAGE" text, and item data and
// selection stay with the row position. Only rows that change are written.
void SortUsersByColumn(IListView& list, int column);

// Selects only the first row whose label begins with `matricule`, ignoring
// case, and returns it; -1, with nothing changed, when no label does.
int SelectUserRow(IListView& users, const std::string& matricule);
