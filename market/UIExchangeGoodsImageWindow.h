#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class RawImage;
class Text;

/// The large pictures of exchange goods ("ExchangeGoodsImageWindow", data: the goods record):
/// one picture of its "largeIcons" at a time, left and right without wrap-around, one page dot
/// per picture with the current one marked. Only the latest picture asked for is shown, so a
/// slow download never replaces a later one. The downloads are kept in memory under the
/// window's key while it lives.
class UIExchangeGoodsImageWindow : public Component {
public:
    static constexpr const char* CACHE_KEY = "UIExchangeGoodsImageWindow";

    /// Shown once its picture has arrived.
    ComponentRef<RawImage> Image;
    /// Behind the picture: "图片加载中…", or "暂无图片" for goods without pictures.
    ComponentRef<Text> Hint;
    /// The page-dot template (hidden); its shown copies go under `PageParent`.
    NodeHandle PageCell;
    NodeHandle PageParent;
    /// The current page's mark among the dots.
    NodeHandle SelectPage;
    NodeHandle LeftButton;
    NodeHandle RightButton;
    NodeHandle CloseButton;

    JsonObjectPtr curData;
    const std::string imageCacheKey = CACHE_KEY;
    std::vector<std::string> urlList;
    int curIndex = 0;

    void SetData(const Value& data);
    void InitPage(int total);
    void SetImage(const std::string& link);
    void OnLeftClicked();
    void OnRightClicked();
    /// The page dots shown (the mark included).
    [[nodiscard]] int ShownDots() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowPage();
    std::vector<Node*> dots_;
    std::uint64_t ticket_ = 0;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
