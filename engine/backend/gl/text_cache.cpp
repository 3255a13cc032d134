/*
 * Answers repeated requests for the same string from a hash-keyed map and turns a miss into a new
 * GL texture. Get stamps an entry with the current frame count, and EndFrame advances that count
 * and now and then retires entries whose stamp is too old. A retired entry loses its texture, but
 * its map node may go to a spare list, from which Get fills its next miss. Pointers returned by
 * Get point into the map, so they hold only until EndFrame retires the entry. All of it needs a
 * current GL context, the destructor included.
 */
#include "engine/backend/gl/text_cache.h"

#include "engine/base/log.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace engine {

namespace {
constexpr std::uint64_t kKeepFrames = 240; // about four seconds at 60 frames per second
constexpr int kMaxPixelSize = 400;
constexpr std::size_t kSpareEntries = 16;    // kept for reuse; more dropped at once are freed
constexpr std::size_t kSpareTextLength = 32; // room each spare keeps for its string

// The hash only narrows the search. Two different requests may share a key, which is why the map
// is a multimap and Get compares every field before it accepts an entry.
std::uint64_t KeyOf(std::string_view text, int pixelSize, FontStyle style, int wrapWidth, int align) {
    std::uint64_t h = std::hash<std::string_view>{}(text);
    auto mix = [&](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::uint64_t>(pixelSize));
    mix(static_cast<std::uint64_t>(style));
    mix(static_cast<std::uint64_t>(wrapWidth));
    mix(static_cast<std::uint64_t>(align));
    return h;
}
} // namespace

TextCache::TextCache(TextRasterizer& rasterizer) : rasterizer_(rasterizer) {
    // A few spares up front, so the first texts that change on an idle page allocate nothing either.
    entries_.reserve(256);
    spare_.reserve(kSpareEntries);
    for (std::size_t i = 0; i < kSpareEntries / 2; ++i) {
        // A map node can only be made by a map, so each spare is inserted under a dummy key and
        // extracted again.
        auto it = entries_.emplace(0, Entry{});
        it->second.text.reserve(kSpareTextLength);
        spare_.push_back(entries_.extract(it));
    }
}

TextCache::~TextCache() {
    // Spares need no deletion here, as their texture is already 0.
    for (auto& [key, e] : entries_)
        glDeleteTextures(1, &e.rendered.texture);
}

const TextCache::Rendered* TextCache::Get(std::string_view text, int pixelSize, FontStyle style, int wrapWidth,
                                          int align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Clamping comes before hashing, so sizes 400 and 500 share one entry, as do wrap widths 0 and
    // -5.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    const std::uint64_t key = KeyOf(text, pixelSize, style, wrapWidth, align);
    auto [first, last] = entries_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        Entry& e = it->second;
        if (e.pixelSize == pixelSize && e.style == style && e.wrapWidth == wrapWidth && e.align == align &&
            e.text == text) {
            e.lastUsed = frame_;
            // A string that failed to render stays cached with texture 0, so it is not rasterized
            // again on each call while it remains in use.
            return e.rendered.texture ? &e.rendered : nullptr;
        }
    }
    Entries::node_type node;
    if (!spare_.empty()) {
        node = std::move(spare_.back());
        spare_.pop_back();
        // The key of a node may be changed only while it is outside the map.
        node.key() = key;
    } else {
        node = entries_.extract(entries_.emplace(key, Entry{}));
    }
    Entry& e = node.mapped();
    e.text.assign(text); // within the spare's room: no allocation
    e.rendered = {};
    e.pixelSize = pixelSize;
    e.style = style;
    e.wrapWidth = wrapWidth;
    e.align = align;
    e.lastUsed = frame_;
    if (rasterizer_.Rasterize(e.text, pixelSize, style, wrapWidth, align, scratch_) && scratch_.width > 0 &&
        scratch_.height > 0) {
        glGenTextures(1, &e.rendered.texture);
        glBindTexture(GL_TEXTURE_2D, e.rendered.texture);
        // Rows are width × 4 bytes, always a multiple of 4, so this alignment adds no padding.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, scratch_.width, scratch_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     scratch_.rgba.data());
        // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave
        // the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        e.rendered.width = scratch_.width;
        e.rendered.height = scratch_.height;
    } else {
        Log("render", "a text could not be rendered");
    }
    // Inserting a node, or a later rehash, does not move the entry, so the returned address stays
    // good.
    auto it = entries_.insert(std::move(node));
    return it->second.rendered.texture ? &it->second.rendered : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    // Sweeping every 60th frame lets an entry outlive the limit a little: last used at frame 1, it
    // is 239 old at frame 240 and stays, then goes at frame 300.
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (frame_ - e.lastUsed < kKeepFrames) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &e.rendered.texture);
        e.rendered = {};
        // The successor is taken first, because extracting or erasing invalidates the iterator.
        auto next = std::next(it);
        if (spare_.size() < kSpareEntries)
            spare_.push_back(entries_.extract(it));
        else
            entries_.erase(it);
        it = next;
    }
}

} // namespace engine
