#include "platform/scene/JsonTree.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/TextFormat.h"

namespace gc {

// Entries are gathered per level of nesting and moved into the tree as their array or
// object closes, so that each one's entries end up side by side.
class JsonTree::Reader : public nlohmann::json_sax<nlohmann::json> {
  public:
    Reader(JsonTree& tree, std::size_t maxValues) : tree_(tree), maxValues_(maxValues) {
        tree_.nodes_.emplace_back();  // the root's place
        levels_.emplace_back();
    }

    void finish() { tree_.nodes_[0] = levels_[0].at(0); }

    bool null() override { return add({}); }
    bool boolean(bool v) override {
        JsonNode n;
        n.kind = JsonKind::Boolean;
        n.boolean = v;
        return add(n);
    }
    bool number_integer(number_integer_t v) override {
        JsonNode n;
        n.kind = JsonKind::Integer;
        n.integer = v;
        return add(n);
    }
    bool number_unsigned(number_unsigned_t v) override {
        // Kept signed where it fits: only a number beyond a signed 64-bit int needs not to be.
        JsonNode n;
        n.kind = JsonKind::Unsigned;
        n.unsignedInteger = v;
        if (v <= std::uint64_t{INT64_MAX}) {
            n.kind = JsonKind::Integer;
            n.integer = static_cast<std::int64_t>(v);
        }
        return add(n);
    }
    bool number_float(number_float_t v, const string_t&) override {
        JsonNode n;
        n.kind = JsonKind::Float;
        n.number = v;
        return add(n);
    }
    bool string(string_t& v) override {
        JsonNode n;
        n.kind = JsonKind::String;
        n.text = keep(v);
        return add(n);
    }
    bool binary(binary_t&) override { return add({}); }  // not in JSON text
    bool key(string_t& k) override {
        key_ = keep(k);
        return true;
    }
    bool start_object(std::size_t) override { return open(JsonKind::Object); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(JsonKind::Array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // nlohmann starts its messages with an id authors have no use for.
        std::string_view what = e.what();
        const auto close = what.find("] ");
        if (what.starts_with("[json.exception.") && close != std::string_view::npos)
            what.remove_prefix(close + 2);
        throw JsonError(std::string(what));
    }

  private:
    JsonNode::Span keep(const std::string& s) {
        const auto offset = static_cast<std::uint32_t>(tree_.text_.size());
        tree_.text_.insert(tree_.text_.end(), s.begin(), s.end());
        return {offset, static_cast<std::uint32_t>(s.size())};
    }
    std::string_view view(JsonNode::Span s) const {
        return {tree_.text_.data() + s.offset, s.length};
    }

    void count() {
        if (++values_ > maxValues_)
            throw JsonError("more than " + std::to_string(maxValues_) + " values to read");
    }
    bool add(JsonNode n) {
        count();
        if (!open_.empty() && open_.back().kind == JsonKind::Object)
            n.key = key_;
        levels_[open_.size()].push_back(n);
        return true;
    }
    bool open(JsonKind kind) {
        if (open_.size() >= static_cast<std::size_t>(kMaxDepth))
            throw JsonError("nested more than " + std::to_string(kMaxDepth) + " levels deep");
        count();
        JsonNode n;
        n.kind = kind;
        if (!open_.empty() && open_.back().kind == JsonKind::Object)
            n.key = key_;
        open_.push_back(n);
        if (levels_.size() <= open_.size())
            levels_.emplace_back();
        levels_[open_.size()].clear();
        return true;
    }
    bool close() {
        std::vector<JsonNode>& entries = levels_[open_.size()];
        JsonNode n = open_.back();
        open_.pop_back();
        if (n.kind == JsonKind::Object) {
            // In the order of their keys, as lookups want them; of a key written twice one
            // value would be lost without a word.
            const auto byKey = [this](const JsonNode& a, const JsonNode& b) {
                return view(a.key) < view(b.key);
            };
            std::sort(entries.begin(), entries.end(), byKey);
            const auto twice = std::adjacent_find(
                entries.begin(), entries.end(),
                [&](const JsonNode& a, const JsonNode& b) { return view(a.key) == view(b.key); });
            if (twice != entries.end())
                throw JsonError("the key " + cutShort(shownString(view(twice->key)), 40) +
                                " is written twice in one object");
        }
        n.entries = {static_cast<std::uint32_t>(tree_.nodes_.size()),
                     static_cast<std::uint32_t>(entries.size())};
        tree_.nodes_.insert(tree_.nodes_.end(), entries.begin(), entries.end());
        levels_[open_.size()].push_back(n);
        return true;
    }

    JsonTree& tree_;
    const std::size_t maxValues_;
    std::size_t values_ = 0;
    std::vector<JsonNode> open_;                 // arrays and objects not yet closed
    std::vector<std::vector<JsonNode>> levels_;  // the entries read so far at each depth
    JsonNode::Span key_{0, 0};
};

JsonTree JsonTree::parse(std::string_view text, std::size_t maxValues) {
    if (text.size() > kMaxTextSize)
        throw JsonError("larger than " + std::to_string(kMaxTextSize >> 20) + " MB");
    JsonTree tree;
    // Unescaped text is never longer than the text itself, and scene files take some eight
    // bytes a value: grown only seldom, the arrays are not copied over and over.
    tree.text_.reserve(text.size());
    tree.nodes_.reserve(std::min(text.size() / 4, maxValues) + 1);
    Reader reader(tree, maxValues);
    nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &reader);
    reader.finish();
    return tree;
}

}  // namespace gc
