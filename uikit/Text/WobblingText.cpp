/*
 * Update pairs two views of one text: the source string, which still holds its tags, and the
 * laid-out characters, which own the quads. The counter n links them, advancing only for
 * characters outside tags. Offsets are added to freshly laid-out vertices and uploaded once at the
 * end of the walk.
 */
#include "uikit/Text/WobblingText.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/text/text_markup.h"
#include "engine/ui/ui_rich_text.h"
#include "uikit/Extension/Extension.h"
#include "uikit/Text/TextVertexUtils.h"

#include <cmath>
#include <string>

namespace Plintra {

WobblingText::~WobblingText() = default;

void WobblingText::Clone(const WobblingText& wobble)
{
    amount = wobble.amount;
    speed = wobble.speed;
}

void WobblingText::Awake()
{
    // The random phase keeps separate components from bobbing in exact step.
    baseOffset = engine::Random::value() * 0.2f;
    if (!textField) {
        textField = Extension::GetOrAdd<engine::UIRichText>(gameObject());
    }
}

void WobblingText::Update()
{
    engine::UIRichText* text = textField.get();
    if (text == nullptr) {
        return;
    }
    // Comes before the offsets are added, since they are relative: on vertices already moved in an
    // earlier frame they would pile up.
    text->ForceMeshUpdateOncePerFrame();
    engine::TextInfo& info = text->textInfo();
    const std::string& source = text->text();
    const float time = engine::Time::time();
    int32_t n = 0;
    bool insideTag = false;
    for (size_t at = 0; at < source.size();) {
        // The walk counts what the layout may not (carriage returns, tags it does not know), so it
        // also ends with the character list.
        if ((endIndex_ >= 0 && n >= endIndex_) || n >= info.characterCount()) {
            break;
        }
        size_t length = 1;
        const char32_t c = engine::DecodeUtf8(source, at, length);
        // Moves on by the decoded length in bytes, so a multi-byte character counts once in n.
        at += length;
        if (c == U'<') {
            insideTag = true;
            continue;
        }
        // In "a<b>c", a is character 0, everything from "<" through ">" is skipped, and c is
        // character 1.
        if (insideTag) {
            insideTag = c != U'>';
            continue;
        }
        // A character without a drawn quad is not moved but still counts in n, which keeps the
        // later indices in line with the layout.
        if (engine::Vector3* quad = TextVertexUtils::Quad(info, n)) {
            // Neighbours are 0.5 radians apart, so one full wave spans about 12.6 characters.
            const float offset = amount * std::sin(baseOffset + static_cast<float>(n) * 0.5f + time * speed);
            quad[0].y += offset * bottomModifier;
            quad[3].y += offset * bottomModifier;
            quad[1].y += offset * topModifier;
            quad[2].y += offset * topModifier;
        }
        ++n;
    }
    text->UpdateVertexData();
}

} // namespace Plintra
