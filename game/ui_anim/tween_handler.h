#pragma once
// TweenHandler: makes one interface element enter and leave the screen with a configured effect —
// slide in from an edge, grow from nothing, fade in, or fill. Enabling puts the element into its
// hidden starting state; Call_Anim plays the entrance, Reverse_Anim the exit.
#include "engine/core/component.h"
#include "engine/math/math_types.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class TweenHandler : public engine::Component {
public:
    enum class e_EffectType { Slide = 0, Scale = 1, AlphaFade = 2, ImageFill = 3 };
    enum class e_SlideFrom { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

    // Design-time configuration.
    e_EffectType m_EffectType = e_EffectType::Slide;
    bool mb_WithAlphaFade = false; // also fade the element's image, whatever the effect
    bool mb_isBG = false;          // a background: its image is off at rest and on while shown
    e_SlideFrom m_SlideFrom = e_SlideFrom::None;
    engine::EaseType effectType = engine::EaseType::easeOutExpo; // every tween but the Scale exit
    engine::LoopType loopType = engine::LoopType::none;          // slide, scale and fill tweens
    float mf_AlphaVal = 1.f;
    float mf_Time = 0.5f;
    float mf_Delay = 0.f;
    float mf_RevDelay = 0.f;
    float mf_FillVal = 1.f;
    bool mb_IsText = false; // AlphaFade works on the element's text instead of its image

    // Captured when the element is enabled.
    engine::Color mc_Originalcolor{1.f, 1.f, 1.f, 1.f};
    engine::Ref<engine::RectTransform> m_rect;
    engine::Vector2 mv_PosVec{0.f, 0.f};

    // Every enable: the element goes to its starting state (off screen, scale 0, transparent, empty).
    void OnEnable() override;

    void Call_Anim();
    void Reverse_Anim();

    // Update handlers of the tweens.
    void MoveToObj(engine::Vector2 anchoredPosition);
    void ChangeVal(float fill);
    void TextFade(float alpha);
    void SpriteFade(float alpha);
    // Completion handlers of the fades.
    void OnTextFadeComplete();
    void OnSpriteFadeComplete();
    void OnTextFadeReverseComplete();
    void OnSpriteFadeReverseComplete();

    static constexpr float kOffScreen = 1500.f;

private:
    engine::Vector2 OffScreen(engine::Vector2 from) const;
    void FadeImage(float to, float time, float delay, bool entering);
    void SetTextAlpha(float alpha);
    void SetImageAlpha(float alpha);
    engine::Image* image() const;
    engine::Text* text() const;
};

} // namespace game
