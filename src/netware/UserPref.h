#pragma once

#include <cstdint>
#include <string>

// The main window's display preferences, read from dialog.ini when constructed
// and written back when destroyed. Between Load and the start-up toggles each
// panel flag holds the opposite of its stored state.
class CUserPref
{
public:
    // Reads and later writes "dialog.ini" in the current directory.
    CUserPref();
    // The same with another file, for tests.
    explicit CUserPref(std::string path);
    ~CUserPref();
    CUserPref(const CUserPref&) = delete;
    CUserPref& operator=(const CUserPref&) = delete;

    void Load();
    // Replaces the file atomically; a failure keeps the previous file.
    void Save();

    // Whether `path`, once its backslashes are doubled, is short enough for
    // dialog.ini to give it back whole.
    static bool ImagePathFits(const std::string& path);
    // Whether dialog.ini gives `path` back as it is: no control character
    // (a line feed would end it) and no blank before it (the reader skips it).
    static bool ImagePathReadsBack(const std::string& path);
    // Stores `path` with its backslashes doubled. A path that would not come
    // back whole is refused: the field is left unchanged and the result is false.
    bool SetImageFond(const std::string& path);

    int m_bAffichePlus = 0;
    int m_bAfficheDroite = 0;
    char m_szImageFond[256] = {};
    std::uint32_t m_crTextColor = 0;
    std::uint32_t m_crTextBkColor = 0xFFFFFFFF;

private:
    std::string m_strPath;
};
