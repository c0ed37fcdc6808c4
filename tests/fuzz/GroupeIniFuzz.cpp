// groupe.ini as the favourites are loaded from it.
#include "FuzzCheck.h"
#include "netware/Favoris.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Favourites match only when both lists have the same length and each pair agrees on name,
// matricule and context. Any other member of FavoriLine is not compared.
bool Same(const std::vector<FavoriLine>& a, const std::vector<FavoriLine>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].m_strNom != b[i].m_strNom || a[i].m_strMatricule != b[i].m_strMatricule ||
            a[i].m_strContexte != b[i].m_strContexte)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<FavoriLine> loaded =
        ReadGroupeIni(std::string_view(reinterpret_cast<const char*>(data), size));
    // What was loaded, saved as "Sauvegarder" writes it, loads back the same.
    std::string saved;
    for (const FavoriLine& fav : loaded) {
        // The save joins the three fields with colons, so a loaded matricule or context must never
        // hold one.
        FUZZ_CHECK(fav.m_strMatricule.find(':') == std::string::npos);
        FUZZ_CHECK(fav.m_strContexte.find(':') == std::string::npos);
        saved += fav.m_strNom + ':' + fav.m_strMatricule + ':' + fav.m_strContexte + '\n';
    }
    // The saved text goes through ToTextMode before it is read back. The reloaded list must then
    // equal the first load field for field.
    FUZZ_CHECK(Same(ReadGroupeIni(ToTextMode(saved)), loaded));
    return 0;
}
