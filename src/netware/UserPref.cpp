/*
 * Links CUserPref's fixed-size fields to DialogIniValues: the constructor loads dialog.ini into
 * the members and the destructor writes them back through SaveDialogIni. The image path lives in a
 * 256-byte char buffer, so Text turns it into a string one way and a bounded copy fills the buffer
 * the other way. SetImageFond checks a path against both the fits rule and the reads-back rule
 * before storing it with its backslashes doubled.
 */
#include "netware/UserPref.h"

#include "model/Text.h"
#include "netware/DialogIni.h"
#include "netware/DoubleBackslashes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

std::string Text(const char (&field)[256])
{
    // strnlen stops at the buffer's size, so a buffer with no terminator still gives at most 256
    // characters.
    return std::string(field, ::strnlen(field, sizeof field));
}

} // namespace

CUserPref::CUserPref() : CUserPref(std::string("dialog.ini")) {}

CUserPref::CUserPref(std::string path) : m_strPath(std::move(path))
{
    Load();
}

CUserPref::~CUserPref()
{
    Save();
}

void CUserPref::Load()
{
    // values starts from the current members, so any field that LoadDialogIni does not set keeps
    // its member value.
    DialogIniValues values{m_bAffichePlus, m_bAfficheDroite, m_crTextBkColor, m_crTextColor,
                           Text(m_szImageFond)};
    LoadDialogIni(m_strPath, values);
    m_bAffichePlus = values.m_bAffichePlus;
    m_bAfficheDroite = values.m_bAfficheDroite;
    m_crTextBkColor = values.m_crTextBkColor;
    m_crTextColor = values.m_crTextColor;
    // A path read from the file is at most kImagePathMax characters: it always fits.
    const std::size_t len = std::min(values.m_strImageFond.size(), sizeof m_szImageFond - 1);
    std::memcpy(m_szImageFond, values.m_strImageFond.data(), len);
    m_szImageFond[len] = '\0';
}

void CUserPref::Save()
{
    // Only the two failure results print a message; Saved prints nothing.
    const SaveResult result =
        SaveDialogIni(m_strPath, {m_bAffichePlus, m_bAfficheDroite, m_crTextBkColor, m_crTextColor,
                                  Text(m_szImageFond)});
    // The window is gone by now: standard error is the only place left to say it.
    if (result == SaveResult::ReadOnly)
        std::fprintf(stderr,
                     "Veillard : %s est prot\u00e9g\u00e9 en \u00e9criture, pr\u00e9f\u00e9rences "
                     "non enregistr\u00e9es.\n",
                     m_strPath.c_str());
    else if (result == SaveResult::Failed)
        std::fprintf(stderr,
                     "Veillard : %s n'a pas pu \u00eatre \u00e9crit, pr\u00e9f\u00e9rences non "
                     "enregistr\u00e9es.\n",
                     m_strPath.c_str());
}

bool CUserPref::ImagePathFits(const std::string& path)
{
    // A path that passes leaves room in the buffer for the terminating zero.
    static_assert(kImagePathMax < sizeof m_szImageFond);
    return DoubleBackslashes(path).size() <= kImagePathMax;
}

bool CUserPref::ImagePathReadsBack(const std::string& path)
{
    return (path.empty() || path.front() != ' ') && !HasControlChar(path);
}

bool CUserPref::SetImageFond(const std::string& path)
{
    // The checks come before the copy, so a refused path leaves the field unchanged. A raw path is
    // never longer than its doubled form, so the copy and its terminator fit; the doubling then
    // runs in place within the buffer's size.
    if (!ImagePathFits(path) || !ImagePathReadsBack(path))
        return false;
    std::memcpy(m_szImageFond, path.c_str(), path.size() + 1);
    return DoubleBackslashes(m_szImageFond, sizeof m_szImageFond);
}
