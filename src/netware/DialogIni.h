#pragma once

#include "netware/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The image path is read back with one line read of at most this many
// characters: a longer one would come back cut.
inline constexpr std::size_t kImagePathMax = 253;

// The values dialog.ini holds, with the marks of the preferences they come from.
struct DialogIniValues
{
    int m_bAffichePlus = 0;
    int m_bAfficheDroite = 0;
    std::uint32_t m_crTextBkColor = 0xFFFFFFFF;
    std::uint32_t m_crTextColor = 0;
    std::string m_strImageFond;
};

// Reads the file at `path` over `values`, item by item as a scanf-style
// stream. Each flag comes back inverted (the start-up toggles restore it); an
// item that does not match leaves its values as the matching left them, and
// the image path stays as it was when the stream is already at its end.
// A file that cannot be opened changes nothing but the journal flag, set to 0.
void LoadDialogIni(const std::string& path, DialogIniValues& values);

// The same reading over the raw bytes of a dialog.ini that could be opened.
void ReadDialogIni(std::string_view fileBytes, DialogIniValues& values);

// The text of dialog.ini: the four item lines and the image path, no line end.
std::string FormatDialogIni(const DialogIniValues& values);

// Replaces the file at `path` atomically; unless it was saved, the previous
// file is kept as it was.
SaveResult SaveDialogIni(const std::string& path, const DialogIniValues& values);
