/*
 * Enabling records where the element rests and puts it into its hidden state, so it has to happen
 * before Call_Anim, which heads for the recorded or configured shown state. Scale effects go
 * straight to a scale tween. Slides, fades and fills are value tweens that report each step to
 * this component's handlers, which write it to the rectangle, text or image. An image fade can
 * also run beside another effect, and every image fade goes through FadeImage.
 */
#include "game/ui_anim/tween_handler.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

using engine::EaseType;
using engine::TweenArgs;
using engine::Vector2;

namespace Tween = engine::Tween;

// Looked up on each use and null when the element has no such component, which is why callers
// check the result.
engine::Image* TweenHandler::image() const { return GetComponent<engine::Image>(); }
engine::Text* TweenHandler::text() const { return GetComponent<engine::Text>(); }

// Replaces one coordinate and keeps the other, so the slide runs straight along one axis. From the
// left, (200, 50) becomes (-1500, 50): the distance is an absolute coordinate, not an offset added
// to p. With None the point comes back unchanged.
Vector2 TweenHandler::OffScreen(Vector2 p) const {
    switch (m_SlideFrom) {
    case e_SlideFrom::Left:
        return {-kOffScreen, p.y};
    case e_SlideFrom::Right:
        return {kOffScreen, p.y};
    case e_SlideFrom::Up:
        return {p.x, kOffScreen};
    case e_SlideFrom::Down:
        return {p.x, -kOffScreen};
    case e_SlideFrom::None:
        break;
    }
    return p;
}

void TweenHandler::OnEnable() {
    m_rect = GetComponent<engine::RectTransform>();
    engine::RectTransform* rect = m_rect.get();
    switch (m_EffectType) {
    case e_EffectType::Slide:
        if (rect) {
            // The resting place has to be read before the element is moved, since Call_Anim uses
            // it as the end of the slide.
            mv_PosVec = rect->anchoredPosition;
            if (m_SlideFrom != e_SlideFrom::None) rect->anchoredPosition = OffScreen(rect->anchoredPosition);
        }
        break;
    case e_EffectType::Scale:
        transform()->SetLocalScale(engine::Vec3::zero);
        break;
    case e_EffectType::AlphaFade:
        // In both branches the colour is saved before its alpha is cleared, or the saved alpha
        // would be 0. The image exit tweens towards that alpha; the text exit goes to 0 without
        // it.
        if (mb_IsText) {
            if (auto* t = text()) mc_Originalcolor = t->color;
            SetTextAlpha(0.f);
        } else {
            if (auto* i = image()) mc_Originalcolor = i->color;
            SetImageAlpha(0.f);
        }
        break;
    case e_EffectType::ImageFill:
        if (auto* i = image()) i->fillAmount = 0.f;
        break;
    }
    // Comes on top of the effect chosen above: a slide with this flag starts both off screen and
    // transparent.
    if (mb_WithAlphaFade) {
        if (auto* i = image()) mc_Originalcolor = i->color;
        SetImageAlpha(0.f);
    }
    if (mb_isBG)
        if (auto* i = image()) i->SetEnabled(false);
}

// Fades from the alpha the image has at the moment of the call, not the one it has when the delay
// ends. `entering` picks the completion handler, which leaves the image at mf_AlphaVal or at 0.
// Without an image nothing is started.
void TweenHandler::FadeImage(float to, float time, float delay, bool entering) {
    auto* i = image();
    if (!i) return;
    TweenArgs a;
    a.from = i->color.a;
    a.to = to;
    a.time = time;
    a.delay = delay;
    a.easetype = effectType;
    a.onupdate = [this](float v) { SpriteFade(v); };
    // The callbacks capture a bare `this`, so the tween is also given the component they belong
    // to.
    a.onupdatetarget = this;
    if (entering)
        a.oncomplete = [this] { OnSpriteFadeComplete(); };
    else
        a.oncomplete = [this] { OnSpriteFadeReverseComplete(); };
    a.oncompletetarget = this;
    Tween::ValueTo(gameObject(), std::move(a));
}

void TweenHandler::Call_Anim() {
    engine::GameObject* go = gameObject();
    switch (m_EffectType) {
    case e_EffectType::Slide:
        // A slide without a direction or a rectangle starts no tween, and the element stays where
        // it is.
        if (m_SlideFrom != e_SlideFrom::None && m_rect) {
            TweenArgs a;
            // Normally the off-screen point set on enable. An element resting at (200, 50) that
            // enters from the left travels from (-1500, 50) to (200, 50).
            a.from = m_rect->anchoredPosition;
            a.to = mv_PosVec;
            a.islocal = true;
            a.looptype = loopType;
            a.onupdate = [this](Vector2 p) { MoveToObj(p); };
            a.time = mf_Time;
            a.easetype = effectType;
            a.delay = mf_Delay;
            a.onupdatetarget = this;
            Tween::ValueTo(go, std::move(a));
        }
        break;
    case e_EffectType::Scale:
        Tween::ScaleTo(go, {.x = 1.f,
                            .y = 1.f,
                            .time = mf_Time,
                            .delay = mf_Delay,
                            .easetype = effectType,
                            .looptype = loopType,
                            .islocal = true});
        break;
    case e_EffectType::AlphaFade:
        if (mb_IsText) {
            if (auto* t = text()) {
                TweenArgs a;
                a.from = t->color.a;
                a.to = mf_AlphaVal;
                // The entrance fade is 0.1 s shorter than the other effects: the default 0.5 s
                // gives 0.4 s. mf_Time has to be above 0.1 for the duration to stay positive.
                a.time = mf_Time - 0.1f;
                a.delay = mf_Delay;
                a.easetype = effectType;
                a.onupdate = [this](float v) { TextFade(v); };
                a.onupdatetarget = this;
                a.oncomplete = [this] { OnTextFadeComplete(); };
                a.oncompletetarget = this;
                Tween::ValueTo(go, std::move(a));
            }
        } else {
            FadeImage(mf_AlphaVal, mf_Time - 0.1f, mf_Delay, true);
        }
        break;
    case e_EffectType::ImageFill: {
        TweenArgs a;
        // Fills run between fixed ends instead of from the current amount, so a repeated call
        // starts again from empty.
        a.from = 0.f;
        a.to = mf_FillVal;
        a.looptype = loopType;
        a.time = mf_Time;
        a.easetype = effectType;
        a.delay = mf_Delay;
        a.onupdate = [this](float v) { ChangeVal(v); };
        a.onupdatetarget = this;
        Tween::ValueTo(go, std::move(a));
        break;
    }
    }
    // Runs beside the effect's own tween with the same delay, and is done 0.1 s before a slide,
    // scale or fill.
    if (mb_WithAlphaFade) FadeImage(mf_AlphaVal, mf_Time - 0.1f, mf_Delay, true);
    // The image is switched on at the call itself, whatever mf_Delay is.
    if (mb_isBG)
        if (auto* i = image()) i->SetEnabled(true);
}

// Only the AlphaFade effect waits for mf_RevDelay; slides, scales, fills and the accompanying
// image fade leave at once. Exit fades last the full mf_Time, without the 0.1 s taken off on the
// way in.
void TweenHandler::Reverse_Anim() {
    engine::GameObject* go = gameObject();
    switch (m_EffectType) {
    case e_EffectType::Slide:
        if (m_SlideFrom != e_SlideFrom::None && m_rect) {
            TweenArgs a;
            a.from = m_rect->anchoredPosition;
            // Leaves through the same edge it came in by, keeping the other coordinate it has now.
            a.to = OffScreen(m_rect->anchoredPosition);
            a.islocal = true;
            a.looptype = loopType;
            a.onupdate = [this](Vector2 p) { MoveToObj(p); };
            a.time = mf_Time;
            a.easetype = effectType;
            a.delay = 0.f;
            a.onupdatetarget = this;
            Tween::ValueTo(go, std::move(a));
        }
        break;
    case e_EffectType::Scale:
        // The exit is always a quick linear shrink, whatever the entrance was.
        Tween::ScaleTo(go, {.x = 0.f,
                            .y = 0.f,
                            .time = 0.1f,
                            .delay = 0.f,
                            .easetype = EaseType::linear,
                            .looptype = loopType,
                            .islocal = true});
        break;
    case e_EffectType::AlphaFade:
        if (mb_IsText) {
            if (auto* t = text()) {
                TweenArgs a;
                a.from = t->color.a;
                a.to = 0.f;
                a.time = mf_Time;
                a.delay = mf_RevDelay;
                a.easetype = effectType;
                a.onupdate = [this](float v) { TextFade(v); };
                a.onupdatetarget = this;
                a.oncomplete = [this] { OnTextFadeReverseComplete(); };
                a.oncompletetarget = this;
                Tween::ValueTo(go, std::move(a));
            }
        } else {
            // Tweens towards the enabled alpha; the image only drops to 0 when the tween completes.
            FadeImage(mc_Originalcolor.a, mf_Time, mf_RevDelay, false);
        }
        break;
    case e_EffectType::ImageFill: {
        TweenArgs a;
        // Starts from the full amount even if the entrance has not got that far.
        a.from = mf_FillVal;
        a.to = 0.f;
        a.looptype = loopType;
        a.time = mf_Time;
        a.easetype = effectType;
        a.delay = 0.f;
        a.onupdate = [this](float v) { ChangeVal(v); };
        a.onupdatetarget = this;
        Tween::ValueTo(go, std::move(a));
        break;
    }
    }
    if (mb_WithAlphaFade) FadeImage(mc_Originalcolor.a, mf_Time, 0.f, false);
    // Switched off as the exit starts, not when its tweens end, so a background's image vanishes
    // immediately.
    if (mb_isBG)
        if (auto* i = image()) i->SetEnabled(false);
}

// The reference is checked on each update, so an update that comes after the rectangle is gone
// does nothing.
void TweenHandler::MoveToObj(Vector2 anchoredPosition) {
    if (auto* rect = m_rect.get()) rect->anchoredPosition = anchoredPosition;
}

void TweenHandler::ChangeVal(float fill) {
    if (auto* i = image()) i->fillAmount = fill;
}

void TweenHandler::SetTextAlpha(float alpha) {
    if (auto* t = text()) t->color.a = alpha;
}

void TweenHandler::SetImageAlpha(float alpha) {
    if (auto* i = image()) i->color.a = alpha;
}

void TweenHandler::TextFade(float alpha) { SetTextAlpha(alpha); }
void TweenHandler::SpriteFade(float alpha) { SetImageAlpha(alpha); }
// The completion handlers set the final alpha outright, so the result does not depend on the last
// value an update delivered.
void TweenHandler::OnTextFadeComplete() { SetTextAlpha(mf_AlphaVal); }
void TweenHandler::OnSpriteFadeComplete() { SetImageAlpha(mf_AlphaVal); }
void TweenHandler::OnTextFadeReverseComplete() { SetTextAlpha(0.f); }
void TweenHandler::OnSpriteFadeReverseComplete() { SetImageAlpha(0.f); }

} // namespace game
