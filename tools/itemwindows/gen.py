#!/usr/bin/env python3
"""Writes the item window templates under assets/bundles/window/ (run from the repository root).

The templates are plain JSON; this script only keeps their many rectangles consistent."""
import os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from windowlayout import *  # noqa: E402,F401,F403

P = "Panel/"

# ---- GetItemsWindow -------------------------------------------------------------------------
write("GetItemsWindow", window("GetItemsWindow", [760, 520], "恭喜获得", {
    "type": "UIGetItemsWindow", "RewardsStr": P + "Content", "ItemList": P + "Items",
    "msgButton": P + "Buttons/Button", "CloseButton": P + "Close", "Title": P + "Header"}, [
    node("Anim", [rt([300, 80], [0, 140]), {"type": "SkeletonAnimation",
                  "clips": [{"name": "chongzhi", "length": 1.2}, {"name": "gongxi", "length": 1.2}],
                  "captions": [{"clip": "chongzhi", "text": "充值成功", "fontSize": 44},
                               {"clip": "gongxi", "text": "恭喜获得", "fontSize": 44}]}],
         active=False),
    node("Items", [rt([700, 150], [0, 20]),
                   {"type": "HorizontalLayoutGroup", "spacing": 16, "childAlignment": 4},
                   {"type": "UIItemList", "ItemTemplate": P + "Items/Cell"}],
         [item_cell("Cell", P + "Items/Cell", active=False, clickable=False)]),
    text("Content", [680, 60], [0, -90], "", 26),
    node("Buttons", [rt([700, 80], [0, 30], [0.5, 0], [0.5, 0], [0.5, 0]),
                     {"type": "HorizontalLayoutGroup", "spacing": 40, "childAlignment": 4}],
         [styled_button("Button", P + "Buttons/Button", [220, 76], None, "确 定")])]))

# ---- BagWindow ------------------------------------------------------------------------------
C = P + "BagGridCell"
bag_cell = node("BagGridCell", [rt([180, 200]), {"type": "Image", "color": "#E8D6B4FF"},
                                {"type": "Button"},
                                {"type": "BagCell", "Name": C + "/Name", "Amount": C + "/Amount",
                                 "Icon": C + "/Icon", "AmountFormat": "x{0}",
                                 "ItemAtlas": "ItemAtlas", "ExpireMark": C + "/Expire",
                                 "Corner": C + "/Corner", "Layout": C + "/Expire",
                                 "expireCD": C + "/Expire/CD"}], [
    image("Icon", [110, 110], [0, 28], "#FFFFFFFF"),
    text("Name", [170, 28], [0, -50], "", 22, "#5A3A1EFF"),
    text("Amount", [170, 26], [0, -80], "", 22, "#B5462AFF"),
    node("Corner", [rt([64, 30], [-58, 85]), {"type": "Image", "color": "#D9442EFF",
                                              "raycastTarget": False}],
         [text("Label", [64, 30], None, "", 18, "#FFFFFFFF")], active=False),
    node("Expire", [rt([96, 30], [42, 85]), {"type": "Image", "color": "#5A3A1ECC",
                                             "raycastTarget": False},
                    {"type": "HorizontalLayoutGroup", "spacing": 0, "childAlignment": 4}],
         [text("CD", [92, 30], None, "", 18, "#FFE08AFF")], active=False)], active=False)
write("BagWindow", window("BagWindow", [1100, 660], "背 包", {
    "type": "UIBagWindow", "Grid": P + "Grid", "HistoryButton": P + "History",
    "CloseButton": P + "Close"}, [
    node("Grid", [rt([1000, 480], [0, -10]), {"type": "RectMask2D"},
                  {"type": "ScrollRect", "content": P + "Grid/Content", "horizontal": False},
                  {"type": "UIGrid", "CellTemplate": P + "BagGridCell", "Column": 5,
                   "Spacing": [20, 20], "EmptyMark": P + "Empty", "Scroll": P + "Grid"}],
         [node("Content", [rt([1000, 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1])])]),
    bag_cell,
    node("Empty", [rt([600, 60], [0, 0]), {"type": "Text", "text": "背包里还没有道具",
                   "fontSize": 28, "alignment": 4, "color": "#A08A70FF",
                   "raycastTarget": False}], active=False),
    button("History", P + "History", [200, 60], [420, -290], "过期记录", "#3A7BD5FF", 26)],
    window_extra={"Monopolize": True}))

# ---- ItemExpireList -------------------------------------------------------------------------
C = P + "Row"
write("ItemExpireList", window("ItemExpireList", [960, 600], "过期记录", {
    "type": "UIItemExpireWindow", "Grid": P + "Grid", "CloseButton": P + "Close"}, [
    node("Heads", [rt([900, 40], [0, 192])], [
        text("T", [260, 40], [-320, 0], "过期时间", 24, "#8B5A2BFF"),
        text("N", [200, 40], [-90, 0], "名称", 24, "#8B5A2BFF"),
        text("M", [100, 40], [60, 0], "数量", 24, "#8B5A2BFF"),
        text("D", [300, 40], [290, 0], "说明", 24, "#8B5A2BFF")]),
    node("Grid", [rt([900, 400], [0, -45]), {"type": "RectMask2D"},
                  {"type": "ScrollRect", "content": P + "Grid/Content", "horizontal": False},
                  {"type": "UIGrid", "CellTemplate": P + "Row", "Column": 1,
                   "Spacing": [0, 6], "EmptyMark": P + "Empty", "Scroll": P + "Grid"}],
         [node("Content", [rt([900, 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1])])]),
    node("Row", [rt([900, 56]), {"type": "Image", "color": "#EADBBFFF", "raycastTarget": False},
                 {"type": "ItemExpireCell", "Time": C + "/Time", "Name": C + "/Name",
                  "Num": C + "/Num", "Desc": C + "/Desc"}], [
        text("Time", [260, 56], [-320, 0], "", 22),
        text("Name", [200, 56], [-90, 0], "", 22),
        text("Num", [100, 56], [60, 0], "", 22, "#B5462AFF"),
        text("Desc", [300, 56], [290, 0], "", 20)], active=False),
    node("Empty", [rt([600, 60], [0, -30]), {"type": "Text", "text": "暂无过期道具",
                   "fontSize": 28, "alignment": 4, "color": "#A08A70FF",
                   "raycastTarget": False}], active=False)]))

# ---- ItemDetailWindow -----------------------------------------------------------------------
write("ItemDetailWindow", window("ItemDetailWindow", [900, 520], "道具详情", {
    "type": "UIItemDetail", "Desc": P + "Desc", "Name": P + "Name", "Amount": P + "AmountLine/Value",
    "Icon": P + "IconBack/Icon", "ExpireTime": P + "ExpireLine/Value",
    "ExpireTimeNode": P + "ExpireLine", "CashValue": P + "ToCash/Value",
    "ToCashNode": P + "ToCash", "ToCashButton": P + "ToCash/Convert",
    "CloseButton": P + "Close", "BtnCell": P + "BtnCell", "BtnParent": P + "Buttons"}, [
    image("IconBack", [170, 170], [-310, 90], "#E8D6B4FF", [image("Icon", [140, 140], [0, 0], "#FFFFFFFF")]),
    text("Name", [560, 50], [90, 150], "", 34, "#5A3A1EFF", 3, True),
    node("AmountLine", [rt([560, 40], [90, 95])], [text("Label", [90, 40], [-235, 0], "数量：", 26, "#8B5A2BFF", 3),
                                                   text("Value", [470, 40], [45, 0], "", 26, "#B5462AFF", 3)]),
    node("ExpireLine", [rt([560, 40], [90, 50])], [text("Label", [90, 40], [-235, 0], "剩余：", 26, "#8B5A2BFF", 3),
                                                   text("Value", [470, 40], [45, 0], "", 26, "#5A3A1EFF", 3)]),
    text("Desc", [800, 90], [0, -60], "", 24, "#5A3A1EFF", 0),
    node("ToCash", [rt([220, 130], [330, -170])], [
        text("Label", [90, 36], [-60, 40], "价值：", 22, "#8B5A2BFF", 5),
        text("Value", [130, 36], [50, 40], "", 24, "#B5462AFF", 3),
        button("Convert", P + "ToCash/Convert", [200, 70], [0, -20], "兑 现", "#2E9E5BFF", 28)],
         active=False),
    node("Buttons", [rt([858, 90], [-21, -190]),
                     {"type": "HorizontalLayoutGroup", "spacing": 30, "childAlignment": 4}]),
    styled_button("BtnCell", P + "BtnCell", [200, 76], None, "", active=False)]))

# ---- ItemComposeWindow ----------------------------------------------------------------------
write("ItemComposeWindow", window("ItemComposeWindow", [820, 520], "合 成", {
    "type": "UIItemComposeWindow", "Amount": P + "Owned/Value", "Price": P + "Price/Value",
    "ItemOrg": P + "Org", "ItemDes": P + "Des", "InputNum": P + "Count",
    "AllButton": P + "All", "OkButton": P + "Ok", "CloseButton": P + "Close"}, [
    item_cell("Org", P + "Org", (150, 160), "", "", clickable=False, icon=110, pos=[-190, 90], amount=False),
    text("Arrow", [120, 60], [0, 90], "→", 56, "#C8873AFF"),
    item_cell("Des", P + "Des", (150, 160), "", "", clickable=False, icon=110, pos=[190, 90], amount=False),
    node("Owned", [rt([600, 40], [0, -20])], [text("Label", [200, 40], [-150, 0], "当前拥有：", 26, "#8B5A2BFF", 5),
                                               text("Value", [300, 40], [100, 0], "", 26, "#B5462AFF", 3)]),
    node("Price", [rt([600, 40], [0, -65])], [text("Label", [200, 40], [-150, 0], "每份消耗：", 26, "#8B5A2BFF", 5),
                                               text("Value", [300, 40], [100, 0], "", 26, "#5A3A1EFF", 3)]),
    input_field("Count", P + "Count", [260, 60], [-70, -130], "合成数量", digits=True, limit=9),
    button("All", P + "All", [120, 60], [150, -130], "全部", "#3A7BD5FF", 26),
    button("Ok", P + "Ok", [240, 76], [0, -210], "合 成", "#E39B2EFF", 30)]))

def count_row(path, y, hint):
    return [button("Minus", path + "Minus", [64, 60], [-200, y], "－", "#3A7BD5FF", 32),
            input_field("Count", path + "Count", [260, 60], [-20, y], hint, digits=True, limit=9),
            button("Add", path + "Add", [64, 60], [160, y], "＋", "#3A7BD5FF", 32),
            button("All", path + "All", [110, 60], [280, y], "全部", "#3A7BD5FF", 26)]

# ---- ItemGiveWindow -------------------------------------------------------------------------
write("ItemGiveWindow", window("ItemGiveWindow", [820, 600], "赠 送", {
    "type": "UIItemGive", "Amount": P + "Count", "ID": P + "Id", "ID2": P + "Id2",
    "ItemCell": P + "Item", "GiveButton": P + "Give", "AddButton": P + "Add",
    "MinusButton": P + "Minus", "AllButton": P + "All", "CloseButton": P + "Close"}, [
    item_cell("Item", P + "Item", (150, 180), "", "x{0}", clickable=False, icon=110, pos=[-280, 110]),
    text("Hint", [460, 120], [110, 110], "赠送后道具将直接进入对方背包，请仔细核对对方ID。", 24, "#8B5A2BFF", 3),
    text("CountLabel", [140, 60], [-330, -20], "数量", 26, "#8B5A2BFF", 5)] +
    count_row(P, -20, "赠送数量") + [
    text("IdLabel", [140, 60], [-330, -95], "对方ID", 26, "#8B5A2BFF", 5),
    input_field("Id", P + "Id", [560, 60], [60, -95], "请输入对方ID", digits=True, limit=12),
    text("Id2Label", [140, 60], [-330, -165], "确认ID", 26, "#8B5A2BFF", 5),
    input_field("Id2", P + "Id2", [560, 60], [60, -165], "请再次输入对方ID", digits=True, limit=12),
    button("Give", P + "Give", [240, 76], [0, -245], "赠 送", "#E39B2EFF", 30)]))

# ---- ItemToCashWindow -----------------------------------------------------------------------
write("ItemToCashWindow", window("ItemToCashWindow", [820, 520], "兑 现", {
    "type": "UIItemToCashWindow", "Result": P + "Result/Value", "MyAmount": P + "Owned",
    "RateText": P + "Rate", "Icon": P + "IconBack/Icon", "InputNum": P + "Count",
    "OkButton": P + "Ok", "AddButton": P + "Add", "MinusButton": P + "Minus",
    "AllButton": P + "All", "CloseButton": P + "Close"}, [
    image("IconBack", [150, 150], [-250, 110], "#E8D6B4FF", [image("Icon", [120, 120], [0, 0], "#FFFFFFFF")]),
    text("Owned", [400, 44], [120, 140], "", 28, "#5A3A1EFF", 3),
    text("Rate", [400, 44], [120, 85], "", 26, "#8B5A2BFF", 3),
    text("CountLabel", [140, 60], [-330, -20], "数量", 26, "#8B5A2BFF", 5)] +
    count_row(P, -20, "兑现数量") + [
    node("Result", [rt([600, 50], [0, -95])], [text("Label", [240, 50], [-130, 0], "可获得金币：", 26, "#8B5A2BFF", 5),
                                                text("Value", [300, 50], [140, 0], "0", 30, "#B5462AFF", 3, True)]),
    button("Ok", P + "Ok", [240, 76], [0, -190], "兑 现", "#E39B2EFF", 30)]))

# ---- BoxOpenWindow --------------------------------------------------------------------------
def box_anim(name, levels):
    clips, captions = [], []
    for lv in levels:
        clips += [{"name": "bx%dDX3" % lv, "length": 1.5}, {"name": "bx%dDX4" % lv, "length": 1.0}]
        captions += [{"clip": "bx%dDX3" % lv, "text": "宝箱 Lv.%d" % lv, "fontSize": 48}]
    return node(name, [rt([360, 200], [0, 150]),
                       {"type": "SkeletonAnimation", "clips": clips, "captions": captions}], active=False)

write("BoxOpenWindow", {"name": "BoxOpenWindow",
    "components": [rt([0, 0], None, [0, 0], [1, 1]), {"type": "CanvasGroup"},
                   {"type": "UIWindow", "Container": "Panel", "Duration": 0.2},
                   {"type": "UIBoxOpenWindow", "Anims": [{"node": "Panel/Low"}, {"node": "Panel/High"}],
                    "ItemTemplate": "Panel/Cell", "Parent": "Panel/Prizes",
                    "BoxText": "Panel/BoxText", "LuckText": "Panel/LuckText",
                    "BtnGet": "Panel/Get"}],
    "children": [node("Dim", [rt([0, 0], None, [0, 0], [1, 1]), {"type": "Image", "color": "#000000BB"}]),
                 node("Panel", [rt([1000, 640])], [
                     image("Chest", [220, 150], [0, 150], "#8B4A1EFF", [
                         image("Lid", [236, 56], [0, 60], "#A85A24FF"),
                         image("Band", [220, 22], [0, 20], "#E3B23CFF"),
                         image("Lock", [40, 48], [0, 22], "#F5D36BFF")]),
                     box_anim("Low", range(1, 5)), box_anim("High", range(5, 9)),
                     node("BoxText", [rt([160, 80], [170, 210])],
                          [text("Text", [160, 80], None, "", 52, "#FFD040FF", 4, True)]),
                     node("Prizes", [rt([900, 190], [0, -60]),
                                     {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": 4}]),
                     item_cell("Cell", "Panel/Cell", (150, 180), "", "x{0}", active=False,
                               clickable=False, icon=110),
                     node("LuckText", [rt([320, 60], [0, -185])],
                          [text("Text", [120, 60], [100, 0], "", 40, "#FFD040FF", 3, True),
                           text("Label", [180, 60], [-60, 0], "幸运翻倍", 30, "#FFE9B0FF", 5)]),
                     button("Get", "Panel/Get", [260, 80], [0, -260], "领 取", "#E39B2EFF", 32,
                            active=False)])]})

# ---- Delivery details -----------------------------------------------------------------------
def label_input(label, name, y, hint, digits=False, limit=0, width=520):
    return [text(name + "Label", [160, 60], [-290, y], label, 26, "#8B5A2BFF", 5),
            input_field(name, P + name, [width, 60], [80, y], hint, digits, limit)]

write("InputAddressWindow", window("InputAddressWindow", [840, 520], "收货地址", {
    "type": "UIInputAddressWindow", "Name": P + "Name", "Phone": P + "Phone",
    "Address": P + "Address", "OkButton": P + "Ok", "CloseButton": P + "Close"},
    [text("Hint", [760, 50], [0, 160], "请填写真实的收货信息，以便奖品准确送达", 24, "#8B5A2BFF")] +
    label_input("收件人", "Name", 90, "请输入收件人姓名", limit=20) +
    label_input("手机号", "Phone", 10, "请输入手机号", True, 11) +
    label_input("收货地址", "Address", -70, "请输入详细地址", limit=80) +
    [button("Ok", P + "Ok", [240, 76], [0, -180], "确 定", "#E39B2EFF", 30)]))

def label_value(label, name, y):
    return [text(name + "Label", [160, 50], [-290, y], label, 26, "#8B5A2BFF", 5),
            text(name, [520, 50], [80, y], "", 26, "#5A3A1EFF", 3)]

write("ExchangeConfirmAddressWindow", window("ExchangeConfirmAddressWindow", [840, 480], "确认收货信息", {
    "type": "UIConfirmAddressWindow", "Name": P + "Name", "Phone": P + "Phone",
    "Address": P + "Address", "OkButton": P + "Ok", "CloseButton": P + "Close"},
    label_value("收件人：", "Name", 110) + label_value("手机号：", "Phone", 45) +
    label_value("收货地址：", "Address", -20) +
    [text("Hint", [760, 40], [0, -80], "兑换后将按以上信息发货，请确认无误", 22, "#A08A70FF"),
     button("Ok", P + "Ok", [240, 76], [0, -165], "确认兑换", "#E39B2EFF", 30)]))

write("AddPhoneWindow", window("AddPhoneWindow", [840, 460], "填写手机号", {
    "type": "UIAddPhoneWindow", "Phone1": P + "Phone1", "Phone2": P + "Phone2",
    "OkButton": P + "Ok", "CloseButton": P + "Close"},
    [node("desc", [rt([760, 60], [0, 120])], [text("Text", [760, 60], None, "", 24, "#8B5A2BFF")])] +
    label_input("手机号", "Phone1", 40, "请输入手机号", True, 11) +
    label_input("确认号码", "Phone2", -40, "请再次输入手机号", True, 11) +
    [button("Ok", P + "Ok", [240, 76], [0, -150], "确 定", "#E39B2EFF", 30)]))
