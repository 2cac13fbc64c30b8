// Every file of the shared DXF corpus: the read succeeds or fails as the
// file's nature says, the document holds as many entities of each kind as
// ezdxf finds in the same file, in all blocks together and in the paper-space
// block, and its layer names and TEXT strings are decoded as ezdxf decodes
// them.

#include "plugins/dxf/dxf_drawing.h"

#include "dxf_corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {
namespace {

namespace fs = std::filesystem;

using Counts = std::map<std::string, int>;
using test::corpus_folder;
using test::CorpusFile;
using test::Helper;

// The names are keys of the count maps and must be spelled as the helper prints them. The switch
// has no default, so a compiler can warn when a new kind is missing. A vertex belongs to its
// polyline and has no name here.
const char* kind_name(DxfEntityType type)
{
    switch (type) {
    case kEntPoint: return "POINT";
    case kEntLine: return "LINE";
    case kEntLWPolyline: return "LWPOLYLINE";
    case kEntPolyline: return "POLYLINE";
    case kEntCircle: return "CIRCLE";
    case kEntArc: return "ARC";
    case kEntEllipse: return "ELLIPSE";
    case kEntText: return "TEXT";
    case kEntMText: return "MTEXT";
    case kEntInsert: return "INSERT";
    case kEntSolid: return "SOLID";
    case kEntXline: return "XLINE";
    case kEntRay: return "RAY";
    case kEntTrace: return "TRACE";
    case kEnt3dFace: return "3DFACE";
    case kEntViewport: return "VIEWPORT";
    case kEntWipeout: return "WIPEOUT";
    case kEntVertex: break;
    }
    return "?";
}

// Adds to the counts it is given without clearing them, so calls for several blocks sum up.
void count_block(const CDxfBlock& block, Counts& counts)
{
    for (const CDxfEntity* entity : block.entities.items<CDxfEntity>())
        ++counts[kind_name(entity->type())];
}

// Goes through the block table, not through the references: an entity in a block counts once,
// however often the block is inserted.
Counts document_counts(const CDxfDrawing& d)
{
    Counts counts;
    for (const CDxfBlock* block : d.blocks.items())
        count_block(*block, counts);
    return counts;
}

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Characters beyond U+FFFF take two UTF-16 units, and the second is consumed here as well.
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        // The shifts bind tighter than the |, so the lead byte is its marker joined with the
        // topmost bits. U+0421 gives 0xC0 | 0x10 and 0x80 | 0x21, the bytes D0 A1.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The strings of all TEXT entities, sorted.
std::vector<std::string> text_strings(const CDxfDrawing& d)
{
    std::vector<std::string> texts;
    for (const CDxfBlock* block : d.blocks.items())
        for (const CDxfEntity* entity : block->entities.items<CDxfEntity>())
            if (entity->type() == kEntText)
                texts.push_back(utf8(static_cast<const CDxfEntText*>(entity)->text));
    // The document and the helper may list texts in different orders, so both sides are sorted
    // before they are compared. Equal strings stay in the list, so their number counts too.
    std::sort(texts.begin(), texts.end());
    return texts;
}

// A layer of exactly that name (UTF-8).
bool has_layer(const CDxfDrawing& d, const std::string& name)
{
    // The names are compared one by one because layers.find() ignores case, and a name with wrong
    // case must not pass here.
    for (const CDxfLayer* layer : d.layers.items())
        if (utf8(layer->name) == name)
            return true;
    return false;
}

Counts paper_space_counts(const CDxfDrawing& d)
{
    Counts counts;
    // A document without this block gives empty counts, which equal a helper result without PAPER
    // lines.
    if (const CDxfBlock* paper = d.blocks.find(u"*Paper_Space"))
        count_block(*paper, counts);
    return counts;
}

// What ezdxf finds in a file.
struct EzdxfView {
    Counts counts; // in all blocks, kinds with none left out
    Counts paper;  // in the paper-space block
    std::vector<std::string> layers; // UTF-8
    std::vector<std::string> texts;  // of the TEXT entities, UTF-8
};

void parse_helper_line(const std::string& line, EzdxfView& view)
{
    constexpr std::string_view layer = "LAYER ";
    constexpr std::string_view text = "STRING ";
    if (line.compare(0, layer.size(), layer) == 0) {
        // The rest of the line is taken whole, because names and texts may contain spaces that
        // reading word by word would lose.
        view.layers.push_back(line.substr(layer.size()));
        return;
    }
    if (line.compare(0, text.size(), text) == 0) {
        view.texts.push_back(line.substr(text.size()));
        return;
    }
    std::istringstream words(line);
    std::string first;
    std::string kind;
    int count = 0;
    words >> first;
    const bool in_paper = first == "PAPER";
    if (in_paper)
        words >> kind;
    else
        kind = first;
    // Kinds with count 0 are left out because the document's maps have no entry for a kind that
    // doesn't occur, and map comparison would see a difference. A line without a number is passed
    // over.
    if (words >> count && count != 0)
        (in_paper ? view.paper : view.counts)[kind] = count;
}

// When the helper doesn't run to a good end there are no lines, so the view stays as it was and
// the error says why.
Helper ezdxf_view(const fs::path& file, EzdxfView& view, std::string& error)
{
    std::vector<std::string> lines;
    const Helper helper = test::run_helper("count_entities.py", file, lines, error);
    for (const std::string& line : lines)
        parse_helper_line(line, view);
    return helper;
}

class DxfCorpus : public ::testing::TestWithParam<CorpusFile> {};

TEST_P(DxfCorpus, ReadsAsTheFileIsAndCountsEntitiesAsEzdxf)
{
    const CorpusFile& c = GetParam();
    // A missing folder skips the test, but a file missing from a folder that is there fails it.
    const fs::path file = corpus_folder() / c.name;
    if (!fs::exists(corpus_folder()))
        GTEST_SKIP() << "the shared DXF corpus is not at " << corpus_folder();
    ASSERT_TRUE(fs::exists(file)) << file;

    CDxfDrawing d;
    // Comes before the helper is started, so the reading itself is tested even where ezdxf isn't
    // installed.
    ASSERT_EQ(d.read_file(file), c.readable) << c.why;
    if (!c.readable)
        return;

    EzdxfView ezdxf;
    std::string error;
    const Helper helper = ezdxf_view(file, ezdxf, error);
    if (helper == Helper::Missing)
        GTEST_SKIP() << "Debian's python3-ezdxf is not available: " << error;
    ASSERT_EQ(helper, Helper::Ran) << error;
    EXPECT_EQ(document_counts(d), ezdxf.counts);
    // For the other files the paper-space entities are found in model space, so just the total
    // over all blocks can be compared.
    if (c.owner_handles) {
        EXPECT_EQ(paper_space_counts(d), ezdxf.paper) << "paper space";
    }
    // Checks one direction: each layer that ezdxf finds must exist, while further layers in the
    // document are not reported.
    for (const std::string& name : ezdxf.layers)
        EXPECT_TRUE(has_layer(d, name)) << "layer " << name;
    std::sort(ezdxf.texts.begin(), ezdxf.texts.end());
    EXPECT_EQ(text_strings(d), ezdxf.texts);
}

// The corpus has no file cut short: each file, cut just before the ENDSEC
// that closes its ENTITIES section, must fail.
TEST_P(DxfCorpus, FailsWhenCutInsideItsEntities)
{
    const CorpusFile& c = GetParam();
    const fs::path file = corpus_folder() / c.name;
    if (!fs::exists(file))
        GTEST_SKIP() << "the shared DXF corpus is not at " << corpus_folder();
    // Read as binary, so that the bytes and line ends are the ones in the file.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string whole = bytes.str();
    // The line break in front makes sure that the word starts its line. The search for ENDSEC then
    // begins from here, so it can't find the end of an earlier section.
    const std::size_t entities = whole.find("\nENTITIES");
    ASSERT_NE(entities, std::string::npos);
    const std::size_t end = whole.find("\nENDSEC", entities);
    ASSERT_NE(end, std::string::npos);
    CDxfDrawing d;
    // The cut keeps the line break before ENDSEC, so the data ends after a group code whose value
    // is missing.
    EXPECT_FALSE(d.read_bytes(std::string_view(whole).substr(0, end + 1)));
}

INSTANTIATE_TEST_SUITE_P(SharedFiles, DxfCorpus, ::testing::ValuesIn(test::corpus_files()),
                         [](const auto& info) { return test::corpus_test_name(info.param); });

// The opposite check to the tests above: a DXF file added to the folder without an entry in the
// table would otherwise go untested unnoticed.
TEST(DxfCorpusList, NamesEveryFileOfTheCorpus)
{
    if (!fs::exists(corpus_folder()))
        GTEST_SKIP() << "the shared DXF corpus is not at " << corpus_folder();
    for (const auto& entry : fs::directory_iterator(corpus_folder())) {
        if (entry.path().extension() != ".dxf")
            continue;
        bool listed = false;
        for (const CorpusFile& c : test::corpus_files())
            listed = listed || entry.path().filename() == c.name;
        EXPECT_TRUE(listed) << entry.path().filename() << " has no expected outcome";
    }
}

} // namespace
} // namespace kestrel
