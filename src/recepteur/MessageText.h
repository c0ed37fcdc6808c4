#pragma once

#include <QString>

#include <string>

// A stored time, "2026-12-12 19:26:32" (local time, the folder network) or
// "20261212192632Z" (UTC, the directory), as the window shows it in local
// time: "12 décembre 2026 à 19:26:32". Any other text is shown as it is.
QString DisplayTime(const std::string& stored);

// `text` with control characters, format characters (bidirectional
// overrides...) and line breaks turned into blanks, so a message always shows
// as the one line it was sent as, in the order it was written.
QString Printable(QString text);

// Who sent a message, as shown: "Prénom Nom (matricule)" when the name is
// known, else the matricule alone. Both UTF-8.
QString DisplaySender(const std::string& matricule, const std::string& name);

// `text` cut after `limit` characters, the cut shown by "…" and the whole
// length, so that what a window lays out stays small whatever arrives.
QString Bounded(const QString& text, qsizetype limit);
