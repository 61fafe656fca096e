#pragma once
// The text state of a Runtime: the default font, and the live text components, which get a look
// once a frame before anything is drawn (FrameOrder::text, after the layout and ahead of the UI's
// mesh rebuild): UI texts whose canvas scale changed ask for a rebuild at the new raster size, and 3D
// texts rebuild their meshes when stale and hand their materials the current atlas textures.
//
// The default font reads its files from the settings (the fall-back values are the Debian font
// packages' files):
//   fonts.regular   /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
//   fonts.bold      /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf   (its bold face)
//   fonts.fallback  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc        (characters it lacks)
// A value without a "/" names an installed family instead. A missing file is replaced by the
// installed font of its family (DejaVu Sans, its Bold style, WenQuanYi Micro Hei), and without a
// regular face the fallback face stands in (see Font::LoadDefault).

#include "engine/core/runtime.h"

#include <memory>
#include <vector>

namespace engine {

class Font;

class TextSystem : public Subsystem {
public:
    class Client {
    public:
        virtual ~Client() = default;
        virtual void PrepareForRender() = 0;
    };

    TextSystem();
    ~TextSystem() override;
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    // Loaded on first use; nullptr (with error lines) when neither the regular nor the fallback
    // face can be read.
    const std::shared_ptr<Font>& defaultFont();

    void Add(Client* client);
    void Remove(const Client* client);

private:
    void PrepareForRender();

    std::vector<Client*> clients_;
    bool holes_ = false;
    std::shared_ptr<Font> defaultFont_;
    bool defaultLoaded_ = false;
    int renderHook_ = 0;
};

} // namespace engine
