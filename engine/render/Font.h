#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/BakedFont.h"

namespace rr {

/// Where a character's picture lies in the atlas and how it sits on the line, in ems (a size of
/// 1 is the font size), y up from the baseline.
struct Glyph {
    Vec2 offset{0.0f};  ///< bottom-left corner of the picture from the pen position
    Vec2 size{0.0f};    ///< zero for a space
    float advance = 0.0f;
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
};

/// A font drawn from a signed-distance atlas, so one small texture stays crisp at every size and
/// pixel density: a texel holds the distance to the outline, 0.5 on the edge. The atlas comes
/// baked (BakedFont); the game parses no outline font.
class Font {
public:
    /// The font of a baked content file ("fonts/Quicksand-Bold.font"). When the file cannot be
    /// read or is damaged, the log says why, naming the file, and the built-in pixel font takes
    /// its place, so that text stays readable.
    static std::unique_ptr<Font> Load(std::string_view contentFile);
    /// The small pixel font built into the game, for when its own font cannot be read.
    static std::unique_ptr<Font> BuiltIn();
    explicit Font(const BakedFont& baked, bool builtIn = false);

    bool IsBuiltIn() const { return _builtIn; }

    /// The atlas: AtlasSize() x AtlasSize() single-channel texels, row 0 at the top (v = 0).
    int AtlasSize() const { return _atlasSize; }
    const std::vector<std::uint8_t>& Atlas() const { return _atlas; }
    /// The distance, in ems, from the edge at which the atlas reaches 0 or 1.
    float Spread() const { return _spread; }

    /// The glyph of a printable ASCII character; other characters draw as '?'.
    const Glyph& Find(char c) const;
    /// The extra advance between two characters, in ems (usually negative or zero).
    float Kerning(char left, char right) const;

    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    /// From one baseline to the next, in ems.
    float LineHeight() const { return _lineHeight; }

private:
    static constexpr char kFirst = BakedFont::kFirst;
    static constexpr char kLast = BakedFont::kLast;
    static constexpr int kCount = BakedFont::kCount;

    int _atlasSize = 0;
    std::vector<std::uint8_t> _atlas;
    std::array<Glyph, kCount> _glyphs{};
    std::vector<float> _kerning;
    float _spread = 0.0f;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineHeight = 1.0f;
    bool _builtIn = false;
};

}  // namespace rr
