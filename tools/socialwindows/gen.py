#!/usr/bin/env python3
"""Writes the weekly card result window template under assets/bundles/window/ (run from the
repository root). The rectangle helpers are in tools/windowlayout.py; the other social
windows' templates are kept by hand."""
import os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from windowlayout import *  # noqa: E402,F401,F403

P = "Panel/"

def plate(name, size, pos, caption, font, children=()):
    return node(name, [rt(size, pos), {"type": "Image", "color": "#9E9E9EFF", "raycastTarget": False}],
                [node("Label", [rt([0, 0], None, [0, 0], [1, 1]),
                                {"type": "Text", "text": caption, "fontSize": font, "bold": True,
                                 "alignment": 4, "color": "#FFFFFFFF", "raycastTarget": False}])]
                + list(children))

stamps = [plate("Day%d" % i, [84, 84], None, "", 24,
                [text("Day", [96, 30], [0, -62], "第%d天" % (i + 1), 20, "#8B6A4AFF")])
          for i in range(7)]
write("WeeklyCardResultWindow", window("WeeklyCardResultWindow", [820, 560], "周卡结算", {
    "type": "UIWeeklyCardResultWindow", "Info": P + "Info", "ResultIcon": P + "Result",
    "StateIcons": [{"image": P + "Days/Day%d" % i} for i in range(7)],
    "CloseButton": P + "Close", "OkButton": P + "Ok"}, [
    plate("Result", [240, 76], [0, 150], "", 34),
    node("Info", [rt([700, 110], [0, 45]),
                  {"type": "Text", "text": "", "fontSize": 28, "alignment": 4, "bold": True,
                   "color": "#5A3A1EFF", "raycastTarget": False, "richText": True}]),
    node("Days", [rt([740, 84], [0, -80]), {"type": "HorizontalLayoutGroup", "spacing": 14,
                                            "childAlignment": 4}], stamps),
    button("Ok", P + "Ok", [240, 72], [0, -210], "确 定", "#E39B2EFF", 30)]))
