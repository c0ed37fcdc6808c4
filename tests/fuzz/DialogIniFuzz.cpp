// dialog.ini as the preferences are read from it.
#include "FuzzCheck.h"
#include "netware/DialogIni.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DialogIniValues read;
    ReadDialogIni(std::string_view(reinterpret_cast<const char*>(data), size), read);
    FUZZ_CHECK(read.m_bAffichePlus == 0 || read.m_bAffichePlus == 1);
    FUZZ_CHECK(read.m_bAfficheDroite == 0 || read.m_bAfficheDroite == 1);
    FUZZ_CHECK(read.m_strImageFond.size() <= 253);

    // Written back as the program writes it at exit (the flags as the
    // panels show them), the file reads back the same, except that white
    // space at the start of the image path is taken as the end of the line
    // before it, as the format has it.
    DialogIniValues shown = read;
    shown.m_bAffichePlus = 1 - read.m_bAffichePlus;
    shown.m_bAfficheDroite = 1 - read.m_bAfficheDroite;
    DialogIniValues again;
    ReadDialogIni(ToTextMode(FormatDialogIni(shown)), again);
    std::string image = read.m_strImageFond;
    const std::size_t start = image.find_first_not_of(" \t\n\v\f\r");
    image.erase(0, start == std::string::npos ? image.size() : start);
    FUZZ_CHECK(again.m_bAffichePlus == read.m_bAffichePlus);
    FUZZ_CHECK(again.m_bAfficheDroite == read.m_bAfficheDroite);
    FUZZ_CHECK(again.m_crTextBkColor == read.m_crTextBkColor);
    FUZZ_CHECK(again.m_crTextColor == read.m_crTextColor);
    FUZZ_CHECK(again.m_strImageFond == image);
    return 0;
}
