// LargeJsonText: parsing large texts with simdjson, and copying them into the general value tree.
#include "engine/content/JsonLargeText.h"

#include <algorithm>

#include "engine/content/JsonLeanTape.h"

#include <simdjson.h>

#include <nlohmann/json.hpp>

namespace engine {

const char* detail::JsonKindName(const JsonView& value) {
    switch (value.GetKind()) {
    case JsonView::Kind::Null: return "null";
    case JsonView::Kind::Object: return "object";
    case JsonView::Kind::Array: return "array";
    case JsonView::Kind::String: return "string";
    case JsonView::Kind::Boolean: return "boolean";
    case JsonView::Kind::Integer:
    case JsonView::Kind::Unsigned:
    case JsonView::Kind::Float: return "number";
    }
    return "nothing";
}

// The general parser's tree: objects keep their first key's place and the
// last value of a repeated key. Values are built in their place in the tree,
// never as temporaries moved in.
void CopyToTree(const JsonView& value, Json& out) {
    switch (value.GetKind()) {
    case JsonView::Kind::Array: {
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        items.reserve(value.SizeHint());
        for (JsonView item : value) CopyToTree(item, items.emplace_back());
        return;
    }
    case JsonView::Kind::Object: {
        out = Json::object();
        auto& fields = out.get_ref<Json::object_t&>();
        fields.reserve(value.SizeHint());
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string_view key = it.Key();
            const auto same = [&](const auto& member) { return member.first == key; };
            const auto found = std::find_if(fields.begin(), fields.end(), same);
            CopyToTree(*it, found != fields.end() ? found->second
                                                  : fields.emplace_back(std::string(key), nullptr).second);
        }
        return;
    }
    case JsonView::Kind::Integer: out = value.Int64(); return;
    case JsonView::Kind::Unsigned: out = value.Uint64(); return;
    case JsonView::Kind::Float: out = value.Number(); return;
    case JsonView::Kind::String: out = std::string(value.String()); return;
    case JsonView::Kind::Boolean: out = value.Boolean(); return;
    case JsonView::Kind::Null: out = nullptr; return;
    }
}

namespace detail {

struct LargeJsonText::Parsed {
    simdjson::dom::parser parser;
    simdjson::dom::document* document = nullptr;
};

namespace {
// Each thread keeps its last parser: its buffers, sized to the largest text it
// read, are reused by the next text instead of being mapped and faulted in again.
// A parser grown past this many bytes of text is let go: its buffers are some
// ten times the text, and a long chart's would be held through the whole play.
constexpr std::size_t KeptParserBytes = 256 * 1024;
thread_local std::unique_ptr<LargeJsonText::Parsed> keptParser;
} // namespace

LargeJsonText::LargeJsonText() = default;

LargeJsonText::~LargeJsonText() {
    if (!parsed || keptParser || parsed->parser.capacity() > KeptParserBytes) return;
    parsed->document = nullptr;
    keptParser = std::move(parsed);
}

bool LargeJsonText::Parse(std::string_view text) {
    if (text.size() >= LeanJsonTextBytes) {
        if (!lean) lean = std::make_unique<LeanJsonTape>();
        return lean->Build(text);
    }
    lean.reset();
    if (!parsed) parsed = keptParser ? std::move(keptParser) : std::make_unique<Parsed>();
    parsed->document = nullptr;
    simdjson::dom::element root;
    if (parsed->parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return false;
    parsed->document = &parsed->parser.doc;
    return true;
}

JsonView LargeJsonText::Root() const {
    if (lean) return lean->Root();
    // The root word comes first; the text's value starts after it.
    return JsonView(parsed->document->tape.get(), parsed->document->string_buf.get(), 1);
}

namespace {

// Levels below this are left to the tree's own teardown, so the recursion stays shallow.
constexpr int FlatContainerDepth = 8;

void EmptyFlatContainers(Json& value, int depth) {
    if (!value.is_structured() || depth >= FlatContainerDepth) return;
    bool flat = true;
    for (Json& member : value) {
        if (!member.is_structured()) continue;
        flat = false;
        EmptyFlatContainers(member, depth + 1);
    }
    if (flat) value.clear();
}

} // namespace

void EmptyFlatContainers(Json& tree) { EmptyFlatContainers(tree, 0); }

bool ParseLargeJsonText(std::string_view text, Json& out) {
    LargeJsonText parsed;
    if (!parsed.Parse(text)) return false;
    CopyToTree(parsed.Root(), out);
    return true;
}

} // namespace detail
} // namespace engine
