"""Rectangle and node helpers shared by the window template writers (every tools/*windows/gen.py
imports them). The templates are plain JSON; these only keep their many rectangles consistent."""
import json, os

def rt(size=None, pos=None, amin=None, amax=None, pivot=None):
    c = {"type": "RectTransform"}
    if amin is not None: c["anchorMin"] = amin
    if amax is not None: c["anchorMax"] = amax
    if pivot is not None: c["pivot"] = pivot
    if size is not None: c["sizeDelta"] = size
    if pos is not None: c["anchoredPosition"] = pos
    return c

def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    if not active: n["active"] = False
    return n

# A rectangle that fills its parent.
FILL = dict(size=[0, 0], amin=[0, 0], amax=[1, 1])

def image(name, size, pos, color, children=None, active=True, extra=None, sprite=None, ray=False,
          sliced=False):
    img = {"type": "Image", "color": color, "raycastTarget": ray}
    if sprite: img["sprite"] = sprite
    if sliced: img["imageType"] = 1
    comps = [rt(size, pos), img]
    if extra: comps += extra
    return node(name, comps, children, active)

def text(name, size, pos, value="", font=26, color="#5A3A1EFF", align=4, bold=False, extra=None,
         rich=False, active=True):
    t = {"type": "Text", "text": value, "fontSize": font, "alignment": align, "color": color,
         "raycastTarget": False}
    if bold: t["bold"] = True
    if rich: t["richText"] = True
    comps = [rt(size, pos), t]
    if extra: comps += extra
    return node(name, comps, active=active)

def button(name, path, size, pos, caption, color="#E39B2EFF", font=28, extra=None, active=True):
    comps = [rt(size, pos), {"type": "Image", "color": color}, {"type": "Button"}]
    if extra: comps += extra
    return node(name, comps, [text("Label", [0, 0], None, caption, font, "#FFFFFFFF", 4, True,
                                   None) | {"components": [rt([0, 0], None, [0, 0], [1, 1]),
                                   {"type": "Text", "text": caption, "fontSize": font,
                                    "alignment": 4, "color": "#FFFFFFFF", "bold": True,
                                    "raycastTarget": False}]}], active)

def styled_button(name, path, size, pos, caption, level=0, active=True):
    return button(name, path, size, pos, caption, "#E39B2EFF" if level == 0 else "#3A7BD5FF",
                  extra=[{"type": "UIMessageBoxButton", "Content": path + "/Label",
                          "Sprite": path, "CommAtlas": "common"}], active=active)

def input_field(name, path, size, pos, placeholder, digits=False, limit=0):
    f = {"type": "InputField", "textComponent": path + "/Text", "placeholder": path + "/Hint"}
    if digits: f["contentType"] = 2
    if limit: f["characterLimit"] = limit
    return node(name, [rt(size, pos), {"type": "Image", "color": "#FFFFFFFF"}, f], [
        node("Hint", [rt([-24, 0], None, [0, 0], [1, 1]),
                      {"type": "Text", "text": placeholder, "fontSize": 24, "alignment": 3,
                       "color": "#A89A88FF", "raycastTarget": False}]),
        node("Text", [rt([-24, 0], None, [0, 0], [1, 1]),
                      {"type": "Text", "text": "", "fontSize": 26, "alignment": 3,
                       "color": "#3A2A1AFF", "raycastTarget": False}])])

def item_cell(name, path, size=(120, 150), prefix="", fmt="x{0}", active=True, clickable=True,
              icon=86, pos=None, amount=True):
    comps = [rt(list(size), pos), {"type": "Image", "color": "#E8D6B4FF"}]
    if clickable: comps.append({"type": "Button"})
    item = {"type": "BagItem", "Name": path + "/Name", "Icon": path + "/Icon",
            "IconPrefix": prefix, "AmountFormat": fmt, "ItemAtlas": "ItemAtlas"}
    if amount: item["Amount"] = path + "/Amount"
    comps.append(item)
    h = size[1]
    children = [image("Icon", [icon, icon], [0, h / 2 - icon / 2 - 8], "#FFFFFFFF"),
                text("Name", [size[0] - 4, 26], [0, -h / 2 + (40 if amount else 22)], "", 20,
                     "#5A3A1EFF")]
    if amount:
        children.append(text("Amount", [size[0] - 4, 24], [0, -h / 2 + 14], "", 20, "#B5462AFF"))
    return node(name, comps, children, active)

def window(name, panel_size, title, script, children, dim=True, close=True, window_extra=None):
    w = {"type": "UIWindow", "Container": "Panel", "ShowFromScale": [0.8, 0.8, 1],
         "HideToScale": [0.9, 0.9, 1], "Duration": 0.2}
    if window_extra: w.update(window_extra)
    panel_children = [
        image("Header", [0, 72], None, "#C8873AFF") | {"components": [
            rt([0, 72], None, [0, 1], [1, 1], [0.5, 1]),
            {"type": "Image", "color": "#C8873AFF", "raycastTarget": False}]},
        node("Title", [rt([-120, 72], None, [0, 1], [1, 1], [0.5, 1]),
                       {"type": "Text", "text": title, "fontSize": 32, "bold": True,
                        "alignment": 4, "color": "#FFFFFFFF", "raycastTarget": False}])]
    if close:
        panel_children.append(node("Close", [rt([56, 56], [-8, -8], [1, 1], [1, 1], [1, 1]),
                                             {"type": "Image", "color": "#8B4513FF"},
                                             {"type": "Button"}],
                                   [node("X", [rt([0, 0], None, [0, 0], [1, 1]),
                                               {"type": "Text", "text": "×", "fontSize": 40,
                                                "alignment": 4, "color": "#FFFFFFFF",
                                                "raycastTarget": False}])]))
    root_children = []
    if dim:
        root_children.append(node("Dim", [rt([0, 0], None, [0, 0], [1, 1]),
                                          {"type": "Image", "color": "#00000099"}]))
    root_children.append(node("Panel", [rt(panel_size), {"type": "Image", "color": "#F4E9D2FF"}],
                              panel_children + children))
    return {"name": name,
            "components": [rt([0, 0], None, [0, 0], [1, 1]), {"type": "CanvasGroup"}, w, script],
            "children": root_children}

def write(name, tpl, deps=("atlas/common",)):
    """Writes the template of window `name` and the bundles it needs (None: no bundle.deps)."""
    folder = os.path.join("assets/bundles/window", name.lower())
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(tpl, f, ensure_ascii=False, indent=1)
        f.write("\n")
    if deps is None:
        return
    with open(os.path.join(folder, "bundle.deps"), "w") as f:
        f.write("\n".join(deps) + "\n")
