#!/usr/bin/env python3
"""Writes the shop, payment and exchange window templates under assets/bundles/window/ (run from
the repository root). The rectangle helpers are those of tools/itemwindows/gen.py."""
import os

# The helpers (rt, node, image, text, button, window, write, ...) without that script's windows.
_src = open(os.path.join(os.path.dirname(__file__), "..", "itemwindows", "gen.py"), encoding="utf-8").read()
exec(_src[:_src.index('\nP = "Panel/"')])

P = "Panel/"

def tab(name, path, pos, caption, group, on=False):
    return node(name, [rt([180, 64], pos), {"type": "Image", "color": "#B07A3EFF"},
                       {"type": "Toggle", "graphic": path + "/On", "group": group, "isOn": on}], [
        node("On", [rt([0, 0], None, [0, 0], [1, 1]), {"type": "Image", "color": "#E39B2EFF",
                                                      "raycastTarget": False}]),
        node("Label", [rt([0, 0], None, [0, 0], [1, 1]),
                       {"type": "Text", "text": caption, "fontSize": 30, "bold": True,
                        "alignment": 4, "color": "#FFFFFFFF", "raycastTarget": False}])])

def grid(name, path, cell, size, pos, column, spacing, empty, active=False):
    return node(name, [rt(size, pos), {"type": "RectMask2D"},
                       {"type": "ScrollRect", "content": path + "/Content", "horizontal": False},
                       {"type": "UIGrid", "CellTemplate": cell, "Column": column,
                        "Spacing": spacing, "EmptyMark": empty, "Scroll": path}],
                [node("Content", [rt([size[0], 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1])])], active)

def empty_mark(name, pos, caption):
    return node(name, [rt([600, 60], pos), {"type": "Text", "text": caption, "fontSize": 28,
                "alignment": 4, "color": "#A08A70FF", "raycastTarget": False}], active=False)

# ---- StoreWindow (the shop) -------------------------------------------------------------------
C = P + "ShopCell"
shop_cell = node("ShopCell", [rt([230, 290]), {"type": "Image", "color": "#E8D6B4FF"},
                              {"type": "ShopItem", "Name": C + "/Name", "Cost": C + "/Buy/Cost",
                               "Icon": C + "/Icon", "TopTip": C + "/Banner/Tip",
                               "Corner": C + "/Corner", "BuyButton": C + "/Buy"}], [
    node("Banner", [rt([230, 34], [0, 128]), {"type": "Image", "color": "#D9442ECC",
                                              "raycastTarget": False}],
         [text("Tip", [224, 34], None, "", 20, "#FFFFFFFF")], active=False),
    image("Icon", [120, 120], [0, 40], "#FFFFFFFF"),
    text("Name", [220, 34], [0, -48], "", 26, "#5A3A1EFF", bold=True),
    node("Corner", [rt([72, 32], [72, 92]), {"type": "Image", "color": "#E0302AFF",
                                               "raycastTarget": False}],
         [text("Label", [72, 32], None, "", 18, "#FFFFFFFF")], active=False),
    button("Buy", C + "/Buy", [190, 60], [0, -106], "", "#E39B2EFF", 26) | {"children": [
        text("Cost", [186, 60], None, "", 28, "#FFFFFFFF", 4, True)]}], active=False)
write("StoreWindow", window("StoreWindow", [1140, 680], "商 城", {
    "type": "UIShopWindow", "Grid": P + "CashGrid", "KCoinGrid": P + "KCoinGrid",
    "CoinToggle": P + "Tabs/Cash", "KCoinToggle": P + "Tabs/KCoin", "CloseButton": P + "Close"}, [
    node("Tabs", [rt([400, 64], [-340, 240]), {"type": "ToggleGroup"}], [
        tab("Cash", P + "Tabs/Cash", [-95, 0], "金 币", P + "Tabs", on=True),
        tab("KCoin", P + "Tabs/KCoin", [95, 0], "K 币", P + "Tabs")]),
    grid("CashGrid", P + "CashGrid", C, [1040, 480], [0, -60], 4, [30, 20], P + "Empty"),
    grid("KCoinGrid", P + "KCoinGrid", C, [1040, 480], [0, -60], 4, [30, 20], P + "Empty"),
    shop_cell,
    empty_mark("Empty", [0, -60], "暂无可购买的商品")],
    window_extra={"Monopolize": True}))

# ---- PaymentWindow ---------------------------------------------------------------------------
def way(name, caption, color, pos):
    return node(name, [rt([240, 76], pos), {"type": "Image", "color": color}, {"type": "Button"}],
                [node("Label", [rt([0, 0], None, [0, 0], [1, 1]),
                                {"type": "Text", "text": caption, "fontSize": 28, "bold": True,
                                 "alignment": 4, "color": "#FFFFFFFF", "raycastTarget": False}])],
                active=False)
write("PaymentWindow", window("PaymentWindow", [760, 460], "选择支付方式", {
    "type": "UIPaymentWindow", "Name": P + "Name", "Cost": P + "Cost", "Icon": P + "IconBack/Icon",
    "Parent": P + "Ways", "CloseButton": P + "Close"}, [
    image("IconBack", [150, 150], [-240, 60], "#E8D6B4FF", [image("Icon", [120, 120], [0, 0], "#FFFFFFFF")]),
    text("Name", [420, 50], [110, 100], "", 32, "#5A3A1EFF", 3, True),
    text("NameHint", [420, 40], [110, 40], "支付金额", 24, "#8B6A4AFF", 3),
    text("Cost", [420, 50], [110, 0], "", 36, "#D9442EFF", 3, True),
    node("Ways", [rt([680, 90], [0, -140]),
                  {"type": "HorizontalLayoutGroup", "spacing": 40, "childAlignment": 4}], [
        way("wechat", "微信支付", "#2BA245FF", None),
        way("alipay", "支付宝", "#1677FFFF", None)])]))
