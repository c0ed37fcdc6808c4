// Distinguished names as the directory gives them back, and the values the
// utilities put into them.
#include "FuzzCheck.h"
#include "ldap/LdapNames.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace annuaire;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Any value, escaped, stays one whole value of its RDN.
    const std::string dn = "cn=" + EscapeDnValue(bytes) + ",ou=420,o=MONTVALOR";
    const auto own = ParseDn(dn);
    if (bytes.find('\0') == std::string::npos) {
        FUZZ_CHECK(own && own->size() == 3);
        FUZZ_CHECK((*own)[0].value == bytes);
        FUZZ_CHECK(ParentDn(dn) == std::string("ou=420,o=MONTVALOR"));
    }

    // The bytes read as a DN: its parts agree with one another. A parent the
    // library cannot write is none.
    const auto rdns = ParseDn(bytes);
    const auto parent = ParentDn(bytes);
    FUZZ_CHECK(rdns || !parent);
    if (rdns && !rdns->empty()) { // the empty DN names the root
        FUZZ_CHECK(!parent || parent->empty() == (rdns->size() == 1));
        FUZZ_CHECK(DnKey(bytes) == DnKey(*rdns, 0));
    }

    // A context made into its container and back names the same context.
    if (const auto container = ContextDn(bytes, "")) {
        const auto name = ContextName(*container, "");
        FUZZ_CHECK(name.has_value());
        FUZZ_CHECK(ContextDn(*name, "") == container);
    }
    return 0;
}
