#!/usr/bin/env python3
"""Writes the shop, payment and exchange window templates under assets/bundles/window/ (run from
the repository root). The rectangle helpers are in tools/windowlayout.py."""
import os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from windowlayout import *  # noqa: E402,F401,F403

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
                        "Spacing": spacing, "EmptyMark": empty, "Scroll": path,
                        "MaskWidth": size[0], "MaskHeight": size[1]}],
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

# ---- ExchangeWindow (the exchange shop) -------------------------------------------------------
G = P + "GoodsCell"
def cost(name, path, pos, active=True):
    return node(name, [rt([200, 34], pos), {"type": "HorizontalLayoutGroup", "spacing": 4,
                                           "childAlignment": 4}], [
        image("Icon", [30, 30], None, "#FFFFFFFF"),
        text("Amount", [70, 34], None, "", 22, "#B5462AFF", 3, True)], active)
goods_cell = node("GoodsCell", [rt([220, 280]), {"type": "Image", "color": "#E8D6B4FF"},
                                {"type": "Button"},
                                {"type": "ExchangeItem", "Icon": G + "/Icon", "Name": G + "/Name",
                                 "Stock": G + "/Stock", "Mask": G + "/Mask",
                                 "DiscountCostGo": G + "/Discount",
                                 "DiscountCostIcon1": G + "/Discount/Cost/Icon",
                                 "DiscountCostAmount1": G + "/Discount/Cost/Amount",
                                 "DiscountCostAmount2": G + "/Discount/Full",
                                 "DiscountMark": G + "/DiscountMark",
                                 "NormalCostGo": G + "/Normal", "OneCostObj": G + "/Normal/One",
                                 "OneCostIcon": G + "/Normal/One/Icon",
                                 "OneCostAmount": G + "/Normal/One/Amount",
                                 "TwoCostObj": G + "/Normal/Two",
                                 "NormalCostIcon1": G + "/Normal/Two/A/Icon",
                                 "NormalCostAmount1": G + "/Normal/Two/A/Amount",
                                 "NormalCostIcon2": G + "/Normal/Two/B/Icon",
                                 "NormalCostAmount2": G + "/Normal/Two/B/Amount",
                                 "Mark": G + "/Mark", "MarkText": G + "/Mark/Label",
                                 "LockMark": G + "/Lock", "LockText": G + "/Lock/Label"}], [
    image("Icon", [110, 110], [0, 50], "#FFFFFFFF"),
    text("Name", [210, 32], [0, -22], "", 24, "#5A3A1EFF", bold=True),
    node("Normal", [rt([210, 40], [0, -62])], [
        cost("One", G + "/Normal/One", [0, 0]),
        node("Two", [rt([210, 40], [0, 0])], [cost("A", "", [-52, 0]), cost("B", "", [52, 0])],
             active=False)]),
    node("Discount", [rt([210, 40], [0, -62])], [
        cost("Cost", "", [-40, 0]),
        text("Full", [80, 34], [62, 0], "", 20, "#8B7A6AFF", 3)], active=False),
    text("Stock", [210, 28], [0, -104], "", 20, "#6A5A4AFF"),
    node("Mark", [rt([70, 30], [-72, 122]), {"type": "Image", "color": "#D9442EFF",
                                             "raycastTarget": False}],
         [text("Label", [70, 30], None, "", 18, "#FFFFFFFF")], active=False),
    node("DiscountMark", [rt([60, 30], [78, 122]), {"type": "Image", "color": "#2E8B57FF",
                                                    "raycastTarget": False}],
         [text("Label", [60, 30], None, "折扣", 18, "#FFFFFFFF")], active=False),
    node("Lock", [rt([200, 36], [0, 18]), {"type": "Image", "color": "#000000AA",
                                           "raycastTarget": False}],
         [text("Label", [200, 36], None, "", 22, "#FFE08AFF")], active=False),
    node("Mask", [rt([0, 0], None, [0, 0], [1, 1]), {"type": "Image", "color": "#00000088",
                                                     "raycastTarget": False}],
         [text("Label", [200, 50], None, "已售罄", 30, "#FFFFFFFF", 4, True)], active=False)],
    active=False)
O = P + "OrderRow"
order_row = node("OrderRow", [rt([930, 76]),
                              {"type": "MyExchangeItem", "Title": O + "/Title", "Item": O + "/Item",
                               "DetailItem": O + "/Detail", "TitleText": O + "/Title/Label",
                               "DetailItemText": O + "/Detail/Label", "Date": O + "/Item/Date",
                               "Time": O + "/Item/Time", "Icon": O + "/Item/Icon",
                               "Name": O + "/Item/Name", "Amount": O + "/Item/Amount",
                               "State": O + "/Item/State", "Triangle": O + "/Item/Arrow",
                               "BtnConfirm": O + "/Item/Confirm", "BtnCancel": O + "/Item/Cancel",
                               "BtnShare": O + "/Item/Share",
                               "BtnCopy": O + "/Detail/descItem/btnCopy"}], [
    node("Title", [rt([0, 0], None, [0, 0], [1, 1])],
         [text("Label", [300, 60], [-300, 0], "", 28, "#8B5A2BFF", 3, True)], active=False),
    node("Item", [rt([0, 0], None, [0, 0], [1, 1]), {"type": "Image", "color": "#EADBBFFF"},
                  {"type": "Button"}], [
        text("Date", [110, 36], [-400, 12], "", 22, "#5A3A1EFF"),
        text("Time", [110, 30], [-400, -18], "", 20, "#8B7A6AFF"),
        image("Icon", [56, 56], [-300, 0], "#FFFFFFFF"),
        text("Name", [200, 40], [-150, 0], "", 24, "#5A3A1EFF", 3),
        text("Amount", [90, 40], [0, 0], "", 24, "#B5462AFF"),
        text("State", [150, 40], [130, 0], "", 24, "#2E7D32FF"),
        button("Cancel", O + "/Item/Cancel", [130, 54], [320, 0], "取消兑换", "#9E9E9EFF", 22, active=False),
        button("Confirm", O + "/Item/Confirm", [130, 54], [320, 0], "确认收货", "#E39B2EFF", 22, active=False),
        button("Share", O + "/Item/Share", [130, 54], [320, 0], "分享", "#3A7BD5FF", 22, active=False),
        text("Arrow", [30, 30], [430, 0], "▼", 22, "#8B5A2BFF")], active=False),
    node("Detail", [rt([0, 0], None, [0, 0], [1, 1]), {"type": "Image", "color": "#F7EEDCFF"}], [
        node("descItem", [rt([0, 0], None, [0, 0], [1, 1])], [
            text("Label", [700, 60], [-80, 0], "", 22, "#5A3A1EFF", 3),
            button("btnCopy", O + "/Detail/descItem/btnCopy", [110, 48], [380, 0], "复制", "#3A7BD5FF", 22,
                   active=False)])], active=False)], active=False)
# The label of a detail row is its layout's own child; the cell names it through "descItem".
order_row["components"][1]["DetailItemText"] = O + "/Detail/descItem/Label"
tabs = [("MyExchange", "我的兑换"), ("Item", "道具"), ("Goods", "实物"), ("Cash", "金币"), ("Card", "卡券")]
write("ExchangeWindow", window("ExchangeWindow", [1200, 700], "兑换商城", {
    "type": "UIExchangeWindow", "MyExchangeGrid": P + "MyExchangeGrid", "ItemGrid": P + "ItemGrid",
    "GoodsGrid": P + "GoodsGrid", "CashGrid": P + "CashGrid", "CardGrid": P + "CardGrid",
    "MyExchangeToggle": P + "Tabs/MyExchange", "ItemToggle": P + "Tabs/Item",
    "GoodsToggle": P + "Tabs/Goods", "CashToggle": P + "Tabs/Cash", "CardToggle": P + "Tabs/Card",
    "BtnExchangeList": P + "BtnExchangeList", "BtnService": P + "BtnService",
    "CloseButton": P + "Close"}, [
    node("Tabs", [rt([180, 420], [-500, 40]), {"type": "ToggleGroup"},
                  {"type": "VerticalLayoutGroup", "spacing": 16, "childAlignment": 1}],
         [tab(n, P + "Tabs/" + n, None, c, P + "Tabs") | {"active": False} for n, c in reversed(tabs)]),
    grid("MyExchangeGrid", P + "MyExchangeGrid", O, [940, 520], [90, -40], 1, [0, 8], P + "Empty"),
    grid("ItemGrid", P + "ItemGrid", G, [940, 520], [90, -40], 4, [20, 20], P + "Empty"),
    grid("GoodsGrid", P + "GoodsGrid", G, [940, 520], [90, -40], 4, [20, 20], P + "Empty"),
    grid("CashGrid", P + "CashGrid", G, [940, 520], [90, -40], 4, [20, 20], P + "Empty"),
    grid("CardGrid", P + "CardGrid", G, [940, 520], [90, -40], 4, [20, 20], P + "Empty"),
    goods_cell, order_row,
    empty_mark("Empty", [90, -40], "暂无内容"),
    button("BtnExchangeList", P + "BtnExchangeList", [180, 60], [-500, -290], "审核列表", "#3A7BD5FF", 24),
    button("BtnService", P + "BtnService", [180, 60], [-500, -290], "联系客服", "#3A7BD5FF", 24,
           active=False)],
    window_extra={"Monopolize": True}))

# ---- ExchangeCheckList -----------------------------------------------------------------------
K = P + "CheckRow"
write("ExchangeCheckList", window("ExchangeCheckList", [1000, 600], "审核列表", {
    "type": "UIExchangeCheckWindow", "Grid": P + "Grid", "CloseButton": P + "Close"}, [
    grid("Grid", P + "Grid", K, [940, 480], [0, -40], 1, [0, 8], P + "Empty", active=True),
    node("CheckRow", [rt([930, 70]), {"type": "Image", "color": "#EADBBFFF", "raycastTarget": False},
                      {"type": "ExchangeCheckItem", "Num": K + "/Num", "Name": K + "/Name",
                       "State": K + "/State", "Time": K + "/Time", "Desc": K + "/Desc",
                       "BtnCopy": K + "/Copy"}], [
        text("Num", [50, 60], [-435, 0], "", 24, "#8B5A2BFF"),
        text("Name", [170, 60], [-315, 0], "", 22, "#5A3A1EFF", 3),
        text("State", [100, 60], [-170, 0], "", 22, "#2E7D32FF"),
        text("Time", [190, 60], [-25, 0], "", 20, "#6A5A4AFF"),
        text("Desc", [290, 60], [225, 0], "", 18, "#5A3A1EFF", 3),
        button("Copy", K + "/Copy", [80, 46], [420, 0], "复制", "#3A7BD5FF", 20, active=False)],
         active=False),
    empty_mark("Empty", [0, -40], "暂无兑换记录")]))

# ---- ExchangeRecordWindow (the world feed) ---------------------------------------------------
F = "MainGo/FeedCell"
write("ExchangeRecordWindow", {
    "name": "ExchangeRecordWindow",
    "components": [rt([0, 0], None, [0, 0], [1, 1]), {"type": "CanvasGroup"},
                   {"type": "UIWindow"},
                   {"type": "UIExchangeListWindow", "Grid": "MainGo/Grid", "MainGo": "MainGo",
                    "Button": "Button"}],
    "children": [
        node("Button", [rt([0, 0], None, [0, 0], [1, 1]), {"type": "Image", "color": "#00000066"},
                        {"type": "Button"}]),
        node("MainGo", [rt([720, 520], [0, 800]), {"type": "Image", "color": "#F4E9D2FF"}], [
            node("Header", [rt([0, 64], None, [0, 1], [1, 1], [0.5, 1]),
                            {"type": "Image", "color": "#C8873AFF", "raycastTarget": False}],
                 [text("Title", [600, 64], None, "最新兑换", 30, "#FFFFFFFF", 4, True)]),
            grid("Grid", "MainGo/Grid", F, [680, 420], [0, -36], 1, [0, 6], "MainGo/Empty", active=True),
            node("FeedCell", [rt([680, 60]), {"type": "Image", "color": "#EADBBFFF",
                                              "raycastTarget": False},
                              {"type": "UIExchangeListItem", "UserName": F + "/Name",
                               "Icon": F + "/Icon", "Num": F + "/Num", "Date": F + "/Date",
                               "Time": F + "/Time"}], [
                text("Name", [220, 56], [-210, 0], "", 22, "#5A3A1EFF", 3),
                image("Icon", [48, 48], [-40, 0], "#FFFFFFFF"),
                text("Num", [90, 56], [40, 0], "", 22, "#B5462AFF"),
                text("Date", [110, 56], [160, 0], "", 20, "#6A5A4AFF"),
                text("Time", [90, 56], [270, 0], "", 20, "#6A5A4AFF")], active=False),
            empty_mark("Empty", [0, -36], "暂无兑换记录")])]})

# ---- ExchangeDetailWindow ----------------------------------------------------------------------
def price(name, pos, caption, plus="+"):
    return node(name, [rt([520, 44], pos)], [
        text("Caption", [140, 44], [-190, 0], caption, 24, "#8B6A4AFF", 3),
        image("Icon1", [34, 34], [-100, 0], "#FFFFFFFF"),
        text("Amount1", [110, 44], [-20, 0], "", 26, "#B5462AFF", 3, True),
        text("Add", [30, 44], [50, 0], plus, 26, "#5A3A1EFF"),
        image("Icon2", [34, 34], [90, 0], "#FFFFFFFF"),
        text("Amount2", [110, 44], [170, 0], "", 26, "#B5462AFF", 3, True)])
D = P
write("ExchangeDetailWindow", window("ExchangeDetailWindow", [900, 560], "商品详情", {
    "type": "UIExchangeDetailWindow", "Name": P + "Name", "Desc": P + "Desc",
    "Icon": P + "IconBack/Icon", "Cost1Icon": P + "Price/Icon1", "Cost1Amount": P + "Price/Amount1",
    "Cost2Icon": P + "Price/Icon2", "Cost2Amount": P + "Price/Amount2", "CostAdd": P + "Price/Add",
    "MyCost1Icon": P + "Owned/Icon1", "MyCost1Amount": P + "Owned/Amount1",
    "MyCost2Icon": P + "Owned/Icon2", "MyCost2Amount": P + "Owned/Amount2",
    "ExchangeAmount": P + "Enough/Count", "EnoughGo": P + "Enough", "NotEnoughGo": P + "NotEnough",
    "NotEnoughText": P + "NotEnough/Text", "MinusButton": P + "Enough/Minus",
    "AddButton": P + "Enough/Plus", "AllButton": P + "Enough/All", "OkButton": P + "Ok",
    "CloseButton": P + "Close", "Mark": P + "IconBack/Mark", "MarkText": P + "IconBack/Mark/Label",
    "ImageButton": P + "Pictures", "GoodsInfo": P + "GoodsInfo",
    "GoodsExchangedAmount": P + "GoodsInfo/Count", "ExchangedListButton": P + "GoodsInfo/List",
    "ExchangeOpenObj": P + "Ok", "ExchangeCloseObj": P + "Closed"}, [
    image("IconBack", [200, 200], [-300, 90], "#E8D6B4FF", [
        image("Icon", [160, 160], [0, 0], "#FFFFFFFF"),
        node("Mark", [rt([70, 30], [-65, 85]), {"type": "Image", "color": "#D9442EFF",
                                               "raycastTarget": False}],
             [text("Label", [70, 30], None, "", 18, "#FFFFFFFF")], active=False)]),
    button("Pictures", P + "Pictures", [160, 46], [-300, -40], "查看大图", "#3A7BD5FF", 22),
    node("GoodsInfo", [rt([240, 110], [-300, -120])], [
        text("Count", [240, 36], [0, 20], "", 20, "#6A5A4AFF", extra=[]) | {"components": [
            rt([240, 36], [0, 20]), {"type": "Text", "text": "", "fontSize": 20, "alignment": 4,
                                     "color": "#6A5A4AFF", "raycastTarget": False,
                                     "richText": True}]},
        button("List", P + "GoodsInfo/List", [160, 44], [0, -28], "兑换记录", "#B07A3EFF", 22)],
         active=False),
    text("Name", [540, 50], [110, 170], "", 34, "#5A3A1EFF", 3, True),
    text("Desc", [540, 60], [110, 115], "", 22, "#6A5A4AFF", 3),
    price("Price", [110, 50], "单价"),
    price("Owned", [110, 0], "我的道具", plus=""),
    node("Enough", [rt([560, 70], [110, -80])], [
        text("Caption", [140, 60], [-210, 0], "兑换数量", 24, "#8B6A4AFF", 3),
        button("Minus", P + "Enough/Minus", [60, 60], [-110, 0], "－", "#B07A3EFF", 30),
        input_field("Count", P + "Enough/Count", [130, 60], [-10, 0], "", digits=True, limit=6),
        button("Plus", P + "Enough/Plus", [60, 60], [90, 0], "＋", "#B07A3EFF", 30),
        button("All", P + "Enough/All", [90, 60], [190, 0], "全部", "#3A7BD5FF", 24)]),
    node("NotEnough", [rt([760, 80], [0, -80])],
         [text("Text", [760, 80], None, "", 22, "#D9442EFF")], active=False),
    button("Ok", P + "Ok", [240, 76], [110, -210], "兑 换", "#E39B2EFF", 30),
    text("Closed", [400, 60], [110, -210], "实物兑换暂未开放", 26, "#9E9E9EFF")
    | {"active": False}]))

# ---- ExchangeGoodsWindow (the recipient of physical goods) -------------------------------------
def entry(name, pos, caption, hint, height=64):
    return node(name, [rt([520, height], pos)], [
        text("Caption", [120, 50], [-195, 0], caption, 24, "#8B6A4AFF", 5),
        input_field("Field", P + name + "/Field", [340, height], [58, 0], hint)])
write("ExchangeGoodsWindow", window("ExchangeGoodsWindow", [940, 600], "填写收货信息", {
    "type": "UIExchangeGoodsWindow", "Title": P + "Goods/Title",
    "ExchangeIcon": P + "Goods/IconBack/Icon", "ExchangeAmount": P + "Goods/Amount",
    "Cost1Icon": P + "Goods/Total/Icon1", "Cost1TotalAmount": P + "Goods/Total/Amount1",
    "Cost2Icon": P + "Goods/Total/Cost2/Icon2", "Cost2TotalAmount": P + "Goods/Total/Amount2",
    "Layout": P + "Goods/Total", "Name": P + "Name/Field", "Phone": P + "Phone/Field",
    "Address": P + "Address/Field", "OkButton": P + "Ok", "CloseButton": P + "Close"}, [
    node("Goods", [rt([300, 420], [-300, 10]), {"type": "Image", "color": "#EADBBFFF",
                                                "raycastTarget": False}], [
        image("IconBack", [170, 170], [0, 100], "#E8D6B4FF", [image("Icon", [140, 140], [0, 0], "#FFFFFFFF")]),
        text("Title", [280, 44], [0, -20], "", 28, "#5A3A1EFF", bold=True),
        text("Amount", [280, 36], [0, -66], "", 22, "#6A5A4AFF"),
        node("Total", [rt([280, 44], [0, -120]), {"type": "HorizontalLayoutGroup", "spacing": 4,
                                                  "childAlignment": 4}], [
            text("Caption", [60, 40], None, "合计", 22, "#8B6A4AFF"),
            image("Icon1", [30, 30], None, "#FFFFFFFF"),
            text("Amount1", [80, 40], None, "", 22, "#B5462AFF", 3, True),
            node("Cost2", [rt([30, 30])], [image("Icon2", [30, 30], [0, 0], "#FFFFFFFF")]),
            text("Amount2", [60, 40], None, "", 22, "#B5462AFF", 3, True)])]),
    entry("Name", [210, 150], "收件人", "请输入收件人姓名"),
    entry("Phone", [210, 66], "手机号", "请输入手机号码"),
    entry("Address", [210, -40], "收货地址", "请输入详细地址", 110),
    text("Hint", [520, 40], [210, -130], "请填写真实信息，兑换后七个工作日内寄出", 20, "#A08A70FF"),
    button("Ok", P + "Ok", [240, 76], [210, -215], "确 定", "#E39B2EFF", 30)]))

# ---- ExchangeGoodsImageWindow (the goods' large pictures) -------------------------------------
write("ExchangeGoodsImageWindow", window("ExchangeGoodsImageWindow", [980, 640], "商品大图", {
    "type": "UIExchangeGoodsImageWindow", "Image": P + "Frame/Image", "Hint": P + "Frame/Loading",
    "PageCell": P + "PageCell",
    "PageParent": P + "Pages", "SelectPage": P + "Pages/Select", "LeftButton": P + "Left",
    "RightButton": P + "Right", "CloseButton": P + "Close"}, [
    node("Frame", [rt([800, 450], [0, -10]), {"type": "Image", "color": "#E8D6B4FF",
                                              "raycastTarget": False}], [
        text("Loading", [400, 50], [0, 0], "图片加载中…", 26, "#A08A70FF"),
        node("Image", [rt([780, 430], [0, 0]), {"type": "RawImage", "raycastTarget": False}],
             active=False)]),
    button("Left", P + "Left", [64, 140], [-445, -10], "‹", "#B07A3EFF", 48),
    button("Right", P + "Right", [64, 140], [445, -10], "›", "#B07A3EFF", 48),
    node("Pages", [rt([600, 30], [0, -265]), {"type": "HorizontalLayoutGroup", "spacing": 16,
                                              "childAlignment": 4}], [
        image("Select", [22, 22], None, "#E39B2EFF")]),
    image("PageCell", [18, 18], [0, -300], "#C8B89AFF", active=False)]))

# ---- GoodsExchangedList (the latest exchanges of one goods item) -------------------------------
R = P + "Row"
write("GoodsExchangedList", window("GoodsExchangedList", [940, 600], "", {
    "type": "UIGoodsExchangedListWindow", "Title": P + "Title", "Grid": P + "Grid",
    "CloseButton": P + "Close"}, [
    node("Head", [rt([860, 44], [0, 198]), {"type": "Image", "color": "#D8C29CFF",
                                            "raycastTarget": False}], [
        text("Name", [240, 40], [-300, 0], "玩家", 22, "#5A3A1EFF", bold=True),
        text("Location", [200, 40], [-80, 0], "地区", 22, "#5A3A1EFF", bold=True),
        text("Time", [240, 40], [150, 0], "兑换时间", 22, "#5A3A1EFF", bold=True),
        text("Amount", [120, 40], [350, 0], "数量", 22, "#5A3A1EFF", bold=True)]),
    grid("Grid", P + "Grid", R, [860, 410], [0, -36], 1, [0, 6], P + "Empty", active=True),
    node("Row", [rt([860, 58]), {"type": "Image", "color": "#EADBBFFF", "raycastTarget": False},
                 {"type": "GoodsExchangedItem", "Name": R + "/Name", "Location": R + "/Location",
                  "Time": R + "/Time", "Amount": R + "/Amount"}], [
        text("Name", [240, 54], [-300, 0], "", 22, "#5A3A1EFF"),
        text("Location", [200, 54], [-80, 0], "", 22, "#6A5A4AFF"),
        text("Time", [240, 54], [150, 0], "", 20, "#6A5A4AFF"),
        text("Amount", [120, 54], [350, 0], "", 22, "#B5462AFF", bold=True)], active=False),
    empty_mark("Empty", [0, -36], "近期还没有人兑换")]))
