#pragma once
// Display preferences; the file format arrives with the preferences.
#include <cstdint>
class CUserPref
{
public:
    CUserPref() = default;
    virtual ~CUserPref() = default;
    int m_bAffichePlus = 0;
    int m_bAfficheDroite = 0;
    char m_szImageFond[256] = {};
    std::uint32_t m_crTextColor = 0;
    std::uint32_t m_crTextBkColor = 0xFFFFFFFF;
};
