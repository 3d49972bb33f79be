#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/CodePoints.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dova {

const AnimationClip* SkeletonAnimation::FindClip(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

using CaptionSets = std::map<std::string, std::vector<AnimationCaption>, std::less<>>;

CaptionSets& Sets() {
    static CaptionSets sets = [] {
        CaptionSets s;
        auto& table = s["table"];
        struct Entry {
            const char* clip;
            const char* text;
            const char* style;
        };
        static constexpr Entry kTable[] = {
            {"Peng", "碰", "WinScoreFont"},
            {"Gang", "杠", "WinScoreFont"},
            {"BuHua", "补花", "WinScoreFont"},
            {"Hu", "胡", "TotalScoreWinFont"},
            {"ZiMo", "自摸", "TotalScoreWinFont"},
            {"GangShangHua", "杠上花", "TotalScoreWinFont"},
            {"QiangGangHu", "抢杠胡", "TotalScoreWinFont"},
            {"PengPenghu", "碰碰胡", "TotalScoreWinFont"},
            {"QiDui", "七对", "TotalScoreWinFont"},
            {"JinGouDiao", "金钩钓", "TotalScoreWinFont"},
            {"QingYiSe", "清一色", "TotalScoreWinFont"},
            {"QingPeng", "清碰", "TotalScoreWinFont"},
            {"Qing_QiDui", "清七对", "TotalScoreWinFont"},
            {"Qing_JingGouDiao", "清金钩钓", "TotalScoreWinFont"},
            {"YiPaoShuangXiang", "一炮双响", "LoseScoreFont"},
            {"YiPaoDuoXiang", "一炮多响", "LoseScoreFont"},
            {"YiGangDuoQiang", "一杠多抢", "LoseScoreFont"},
            {"HuJiaoZhuanYi", "呼叫转移", "LoseScoreFont"},
            {"dankongDX", "点炮", "LoseScoreFont"},
            {"LiuJu", "流局", "DeadFont"},
            {"DuiJuKaiShi", "对局开始", "WinScoreFont"},
            {"XueZhanDaoDi", "血战到底", "TotalScoreWinFont"},
            {"BSKS", "比赛开始", "competitionFont"},
            {"ssz", "顺时针换牌", "WinScoreFont"},
            {"nsz", "逆时针换牌", "WinScoreFont"},
            {"duijia", "对家换牌", "WinScoreFont"},
        };
        for (const Entry& e : kTable) table.push_back({e.clip, e.text, e.style});
        return s;
    }();
    return sets;
}

std::mutex g_setsMutex;

}  // namespace

void SkeletonAnimation::RegisterCaptionSet(std::string name,
                                           std::vector<AnimationCaption> captions) {
    std::lock_guard lock(g_setsMutex);
    Sets()[std::move(name)] = std::move(captions);
}

const AnimationCaption* SkeletonAnimation::FindCaption(std::string_view clip) const {
    for (auto& c : captions)
        if (c.clip == clip) return &c;
    if (captionSet.empty()) return nullptr;
    std::lock_guard lock(g_setsMutex);
    auto it = Sets().find(captionSet);
    if (it == Sets().end()) return nullptr;
    // Sets are only replaced at start-up, so the entry outlives the draw that asks for it.
    for (auto& c : it->second)
        if (c.clip == clip) return &c;
    return nullptr;
}

bool SkeletonAnimation::Play(std::string_view name, bool loop, float startTime) {
    const AnimationClip* clip = FindClip(name);
    current_ = std::string(name);
    loop_ = loop;
    time_ = std::max(0.0f, startTime);
    playing_ = true;
    if (!clip) {
        Log::Warning("SkeletonAnimation " + GetNode().Name() + ": no clip " + current_);
        length_ = 0;
        time_ = 0;
        return false;
    }
    length_ = clip->length;
    return true;
}

void SkeletonAnimation::ClearTracks() {
    playing_ = false;
    current_.clear();
    time_ = 0;
}

void SkeletonAnimation::Start() {
    if (!startAnimation.empty()) (void)Play(startAnimation, startLoop);
}

void SkeletonAnimation::Update(const FrameTime& t) {
    if (!playing_) return;
    time_ += (unscaledTime ? t.unscaledDeltaTime : t.deltaTime) * timeScale;
    if (time_ < length_) return;
    std::string name = current_;
    if (loop_ && length_ > 0) {
        int ends = static_cast<int>(std::floor(time_ / length_));
        time_ -= ends * length_;
        for (int i = 0; i < ends && playing_ && current_ == name; ++i) complete.Raise(name);
    } else {
        // A zero-length clip ends here even when asked to loop.
        time_ = length_;
        playing_ = false;
        complete.Raise(name);
    }
}

float SkeletonAnimation::CaptionAlpha(float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    if (f < 0.1f) return f / 0.1f;
    if (f < 0.5f) return 1;
    return std::max(0.0f, (1 - f) / 0.5f);
}

float SkeletonAnimation::CaptionScale(float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    if (f >= 0.2f) return 1;
    float k = 1 - f / 0.2f;  // ease out: fast at first
    return 1 + 0.6f * k * k;
}

void SkeletonAnimation::Draw(DrawList& list, const DrawContext& ctx) const {
    if (!playing_ || length_ <= 0) return;
    auto& rect = Rect();
    ::dova::Rect local = rect.LocalRect();
    Matrix4x4 m = GetNode().LocalToWorld();
    float scale = GetNode().LossyScale().y;
    const AnimationCaption* caption = FindCaption(current_);
    if (!caption || caption->text.empty()) {
        float span = std::min(flashLength, length_);
        if (span <= 0 || time_ >= span) return;
        Color c = DrawnColor(ctx);
        c.a *= 1 - time_ / span;
        if (c.a <= 0) return;
        Vec2 corners[4];
        ScreenCorners(corners, ctx.screenHeight);
        auto& cmd = list.AddQuad(corners, c, nullptr);
        cmd.clipped = ctx.clipped;
        cmd.clip = ctx.clip;
        return;
    }
    float fraction = time_ / length_;
    float alpha = CaptionAlpha(fraction) * ctx.alpha * Tint().a;
    if (alpha <= 0) return;
    const FontStyle* style = FontStyles::Find(caption->fontStyle);
    float size = static_cast<float>(style && style->size > 0 ? style->size : caption->fontSize) *
                 CaptionScale(fraction);
    bool bold = style ? style->bold : true;
    Color c = (style ? style->color : caption->color) * Tint();
    c.a *= alpha;
    const FontMetrics& metrics = FontMetrics::Current();
    float width = 0;
    for (char32_t ch : CodePoints::Decode(caption->text)) width += metrics.Advance(ch, size, bold);
    float height = metrics.LineHeight(size);
    Vec2 centre = local.Center();
    Vec3 p = m.MultiplyPoint({centre.x - width / 2, centre.y + height / 2, 0});
    auto& cmd = list.AddText(caption->text, size * scale, bold, c, {p.x, ctx.screenHeight - p.y});
    Text::ApplyLook(cmd, style, nullptr, scale, alpha);
    cmd.clipped = ctx.clipped;
    cmd.clip = ctx.clip;
}

void SkeletonAnimation::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.List("clips", clips);
    v.List("captions", captions);
    v.Field("captionSet", captionSet);
    v.Field("flashLength", flashLength);
    v.Field("startAnimation", startAnimation);
    v.Field("startLoop", startLoop);
    v.Field("timeScale", timeScale);
    v.Field("unscaledTime", unscaledTime);
}

}  // namespace dova
