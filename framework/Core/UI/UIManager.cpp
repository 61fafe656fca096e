#include "framework/Core/UI/UIManager.h"

#include "framework/Development/Debug/Logg.h"

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/text.h"
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

namespace Zarvo {

namespace {

// The screen's width and height in pixels, as floats.
engine::Vector2 ScreenSize()
{
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// The longer side divided by the shorter one.
float ScreenShape(engine::Vector2 size)
{
    return std::max(size.x, size.y) / std::min(size.x, size.y);
}

float MatchForRatio(engine::Vector2 size)
{
    return size.x / size.y > UIManager::kWideRatio ? 1.0f : 0.0f;
}

} // namespace

UIManager::~UIManager() = default;

void UIManager::OnInit()
{
    _rootUI = engine::Object::FindObjectOfType<Zarvo::RootUI>();
    if (Zarvo::RootUI* root = _rootUI.get()) {
        root->Initialize();
    }
}

Zarvo::RootUI* UIManager::RootUI() const
{
    Zarvo::RootUI* root = _rootUI.get();
    if (root == nullptr) {
        Logg::LogError("RootUI is null. Please check the initialization of the UIManager.");
    }
    return root;
}

engine::Canvas* UIManager::Canvas() const
{
    const Zarvo::RootUI* root = RootUI();
    return root != nullptr ? root->Canvas() : nullptr;
}

engine::Camera* UIManager::UICamera() const
{
    const Zarvo::RootUI* root = RootUI();
    return root != nullptr ? root->UICamera() : nullptr;
}

Zarvo::UIParticle* UIManager::UIParticle() const
{
    const Zarvo::RootUI* root = RootUI();
    return root != nullptr ? root->Particle() : nullptr;
}

void UIManager::Open(View* view, const Values& data, bool hidePrevView)
{
    if (Zarvo::RootUI* root = RootUI()) {
        root->Open(view, data, hidePrevView, true);
    }
}

void UIManager::OpenAddStack(View* view, const Values& data, bool hidePrevView)
{
    if (Zarvo::RootUI* root = RootUI()) {
        root->OpenAddStack(view, data, hidePrevView);
    }
}

View* UIManager::OpenPrevious(bool hidePrevView)
{
    Zarvo::RootUI* root = RootUI();
    return root != nullptr ? root->OpenPrevious({}, hidePrevView) : nullptr;
}

void UIManager::Hide(View* view)
{
    if (Zarvo::RootUI* root = RootUI()) {
        root->Hide(view);
    }
}

void UIManager::HideAll()
{
    if (Zarvo::RootUI* root = RootUI()) {
        root->HideAll();
    }
}

std::optional<std::vector<engine::Ref<View>>> UIManager::GetAll(bool isInitOnScene)
{
    Zarvo::RootUI* root = RootUI();
    return root != nullptr ? root->GetAll(isInitOnScene) : std::nullopt;
}

bool UIManager::IsShowing(View* view)
{
    Zarvo::RootUI* root = RootUI();
    const View* found = root != nullptr ? root->Get(view, true) : nullptr;
    return found != nullptr && found->IsShowing();
}

void UIManager::SetCanvas(int32_t sortOrder, std::string sortingLayerName, engine::RenderMode renderMode,
    bool pixelPerfect, engine::Camera* camera)
{
    engine::Canvas* canvas = Canvas();
    if (canvas == nullptr) {
        return;
    }
    canvas->SetRenderMode(renderMode);
    canvas->SetSortingOrder(sortOrder);
    canvas->SetSortingLayerName(std::move(sortingLayerName));
    canvas->SetPixelPerfect(pixelPerfect);
    canvas->SetWorldCamera(camera);
}

void UIManager::SetCanvasScaler(
    engine::CanvasScaler::ScaleMode scaleMode, float scaleFactor, float referencePixelsPerUnit)
{
    const Zarvo::RootUI* root = RootUI();
    engine::CanvasScaler* scaler = root != nullptr ? root->CanvasScaler() : nullptr;
    if (scaler == nullptr) {
        return;
    }
    scaler->SetUiScaleMode(scaleMode);
    scaler->SetScaleFactor(scaleFactor);
    scaler->SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void UIManager::SetCanvasScaler(engine::CanvasScaler::ScaleMode scaleMode,
    std::optional<engine::Vector2> referenceResolution, engine::CanvasScaler::ScreenMatchMode screenMatchMode,
    float matchWidthOrHeight, float referencePixelsPerUnit)
{
    const Zarvo::RootUI* root = RootUI();
    engine::CanvasScaler* scaler = root != nullptr ? root->CanvasScaler() : nullptr;
    if (scaler == nullptr) {
        return;
    }
    scaler->SetUiScaleMode(scaleMode);
    scaler->SetReferenceResolution(referenceResolution.value_or(kDefaultReferenceResolution));
    scaler->SetScreenMatchMode(screenMatchMode);
    scaler->SetMatchWidthOrHeight(matchWidthOrHeight);
    scaler->SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void UIManager::SetCanvasScaler(engine::CanvasScaler::ScaleMode scaleMode,
    std::optional<engine::Vector2> referenceResolution, engine::CanvasScaler::ScreenMatchMode screenMatchMode,
    bool autoMatchForRatio, float referencePixelsPerUnit)
{
    static_cast<void>(autoMatchForRatio);
    SetCanvasScaler(
        scaleMode, referenceResolution, screenMatchMode, MatchForRatio(ScreenSize()), referencePixelsPerUnit);
}

void UIManager::SetupCanvasScaleForRatio()
{
    const Zarvo::RootUI* root = RootUI();
    engine::CanvasScaler* scaler = root != nullptr ? root->CanvasScaler() : nullptr;
    if (scaler == nullptr) {
        Logg::LogWarning("CanvasScaler  is not set up in the RootUI. Please ensure it is assigned.");
        return;
    }
    const engine::Vector2 size = ScreenSize();
    const bool isPad = ScreenShape(size) < kTabletShape;
    const float match = isPad ? 0.0f : MatchForRatio(size);
    scaler->SetMatchWidthOrHeight(match);
    Logg::Log("Ratio: " + engine::FloatToString(size.x / size.y) + ". IsPad "
            + std::string(engine::BoolToString(isPad))
            + " matchWidthOrHeight: " + (match == 1.0f ? "1 (Match Width)" : "0 (Match Height)"),
        engine::Color::green);
}

bool UIManager::IsIpad()
{
    return ScreenShape(ScreenSize()) < kTabletShape;
}

void UIManager::ShowRayCast()
{
    SetIgnoreReversedGraphics(true);
}

void UIManager::HideRayCast()
{
    SetIgnoreReversedGraphics(false);
}

void UIManager::SetIgnoreReversedGraphics(bool value)
{
    const engine::Canvas* canvas = Canvas();
    auto* raycaster = canvas != nullptr ? canvas->GetComponent<engine::GraphicRaycaster>() : nullptr;
    if (raycaster != nullptr) {
        raycaster->SetIgnoreReversedGraphics(value);
    }
}

} // namespace Zarvo
