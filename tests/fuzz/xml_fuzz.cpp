// XML records (engine/io/xml.h). Bad documents are refused with XmlException; a document that reads
// is written and read back to the same value, and written again to the same bytes.
#include "engine/io/xml.h"
#include "tests/fuzz/fuzz_record.h"
#include "tests/fuzz/fuzz_support.h"

#include <string>
#include <vector>

namespace {

using lanesplit::fuzz::Fail;
using lanesplit::fuzz::FuzzRecord;
using lanesplit::fuzz::Printable;

std::string Text(const std::vector<uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRecord value;
    try {
        value = engine::io::FromXml<FuzzRecord>({data, size});
    } catch (const engine::io::XmlException&) {
        return 0;
    }
    const std::vector<uint8_t> written = engine::io::ToXml(value);
    std::vector<uint8_t> again;
    try {
        again = engine::io::ToXml(engine::io::FromXml<FuzzRecord>(written));
    } catch (const engine::io::XmlException& error) {
        Fail("a written record does not read back (" + error.message() + "): " + Printable(Text(written)));
    }
    if (again != written) {
        Fail("a record changed on its way back: " + Printable(Text(written), 2000) + " became "
            + Printable(Text(again), 2000));
    }
    return 0;
}
