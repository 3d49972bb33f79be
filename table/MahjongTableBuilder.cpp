/*
 * Creates the node tree of the table in code and wires the nodes into the handles of
 * MahjongTableView and the seat components, so that they need no search by name later. Build works
 * from the centre outwards: cloth, centre piece, dice, wall, then per seat the hand, discard,
 * meld, win and exchange areas, and finally the marker, arms and cameras. Most repeated parts use
 * one trick: a holder at the centre is turned by -90 degrees per seat and its child is pushed out
 * along +z. Awake builds, and Start may then fill the view from the store.
 */
#include "table/MahjongTableBuilder.h"

#include <string>

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene3d/TextMesh.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "table/ChangeCardsContainer.h"
#include "table/DiceController.h"
#include "table/HandsOnOutCard.h"
#include "table/MahjongActionArea.h"
#include "table/MahjongCreater.h"
#include "table/MahjongGrid.h"
#include "table/MahjongHandContainer.h"
#include "table/MahjongHuArea.h"
#include "table/MahjongOutArea.h"
#include "table/MahjongTableCenter.h"
#include "table/MahjongTableView.h"
#include "table/SceneEffects.h"
#include "table/SelectObjectListener.h"
#include "table/TableLayers.h"

namespace dova {

namespace {

// Table units. Seat i sits on the side its node's +z points to (seat 0 at +z, seat 1 at -x, seat
// 2 at -z, seat 3 at +x: the seat nodes turn by -90 degrees each); the cloth's top is y = 0.
constexpr float kWallDistance = 0.235f;
// From the centre outwards the order is wall at 0.235, melds at 0.295 and hand at 0.36, with the
// cloth ending at 0.5.
constexpr float kHandDistance = 0.36f;
constexpr float kMeldDistance = 0.295f;

// The size goes into the mesh and the node's scale stays untouched, so children of a box would not
// be stretched. The render queue sets the draw order among the table parts, lower numbers first.
Node* Box(Node& parent, const std::string& name, Vec3 size, Vec3 position, Color color,
          int queue = 2000) {
    Node* n = parent.CreateChild(name);
    n->SetLocalPosition(position);
    auto* r = n->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Box(size));
    r->material.color = color;
    r->material.renderQueue = queue;
    return n;
}

Node* Child(Node& parent, const std::string& name, Vec3 position = {}, Vec3 euler = {}) {
    Node* n = parent.CreateChild(name);
    n->SetLocalPosition(position);
    n->SetLocalEulerAngles(euler);
    return n;
}

}  // namespace

MahjongTableView* MahjongTableBuilder::Build(Node& root, float scale, bool cameras, bool arms) {
    root.SetLocalScale({scale, scale, scale});
    Node* creater = root.CreateChild("MahjongCreater");
    creater->AddComponent<MahjongCreater>();

    // Cloth and frame: drawn before everything else on the table.
    Box(root, "Desktop", {1.0f, 0.02f, 1.0f}, {0, -0.01f, 0}, {0.10f, 0.36f, 0.24f, 1}, 1000);
    Node* frame = Child(root, "Frame0");
    for (int i = 0; i < 4; ++i) {
        Node* side = Child(*frame, "Side" + std::to_string(i), {}, {0, -90.0f * i, 0});
        // A rail 0.04 thick centred at 0.52 covers 0.50 to 0.54, starting at the cloth's edge. Its
        // length of 1.08 is twice 0.54, so neighbouring rails meet at the corners.
        Box(*side, "Rail", {1.08f, 0.05f, 0.04f}, {0, 0.0f, 0.52f}, {0.36f, 0.22f, 0.12f, 1}, 1001);
    }

    auto* view = root.AddComponent<MahjongTableView>();

    // Centre: turn lights by orientation and the dice well.
    Node* centerNode = Child(root, "Center0");
    auto* center = centerNode->AddComponent<MahjongTableCenter>();
    Box(*centerNode, "Base", {0.13f, 0.012f, 0.13f}, {0, 0.006f, 0}, {0.08f, 0.10f, 0.12f, 1}, 1002);
    // The pitch of -90 is the one InitSeatIndex sets again together with its turn; change both
    // together.
    Node* container = Child(*centerNode, "Container", {0, 0.013f, 0}, {-90, 0, 0});
    center->Container = NodeHandle(container);
    Node* gaizi = Child(*centerNode, "gaizi", {0, 0.013f, 0});
    // The clock lies on the centre, read from the viewer's seat.
    Node* clock = Child(*gaizi, "Text", {0, 0.0005f, 0.03f}, {90, 180, 0});
    auto* clockText = clock->AddComponent<TextMesh>();
    clockText->characterSize = 0.018f;
    clockText->color = {0.55f, 0.95f, 0.75f, 1};
    clockText->bold = true;
    clock->AddComponent<TableClock>();
    for (int o = 0; o < 4; ++o) {
        // The lights are numbered by orientation, not by seat. They hang on the centre node and
        // not on Container, so InitSeatIndex does not turn them.
        Node* holder = Child(*centerNode, "Signal" + std::to_string(o), {}, {0, -90.0f * o, 0});
        Node* light = Box(*holder, "Light", {0.08f, 0.004f, 0.012f}, {0, 0.014f, 0.052f},
                          {1.0f, 0.85f, 0.2f, 1}, 1003);
        light->SetActive(false);
        center->PlayingSignal[o] = NodeHandle(light);
    }
    Node* mask = Box(*centerNode, "DicesMask", {0.06f, 0.002f, 0.06f}, {0, 0.014f, 0},
                     {0.05f, 0.05f, 0.05f, 1}, 1003);
    mask->SetActive(false);
    center->DicesMask = NodeHandle(mask);
    view->Center.node = NodeHandle(centerNode);

    Node* diceNode = Child(*centerNode, "DiceController", {0, 0.02f, 0});
    auto* dice = diceNode->AddComponent<DiceController>();
    Node* group = Child(*diceNode, "Dices");
    auto* throwAnim = group->AddComponent<Animator>();
    AnimatorState idle;
    idle.name = "Idle";
    AnimatorState play;
    play.name = "Play";
    // A hop and a spin that ends square, so each die shows the face it was turned to.
    play.tweens.push_back({"", "localPosition", {0, 0, 0}, true, {0, 0.03f, 0}, 0.6f, 0, Ease::OutBounce});
    play.tweens.push_back({"", "rotation", {0, 179, 0}, true, {0, 0, 0}, 0.35f, 0, Ease::Linear});
    // This turn is delayed by 0.35, the length of the one before it, so the two run one after the
    // other and bring the group back to zero rotation. Any other end angle would show the dice
    // askew.
    play.tweens.push_back({"", "rotation", {0, 0, 0}, false, {}, 0.35f, 0.35f, Ease::OutQuad});
    throwAnim->states = {idle, play};
    Node* d1 = Box(*group, "Dice_1", {0.012f, 0.012f, 0.012f}, {-0.01f, 0, 0}, {0.97f, 0.97f, 0.95f, 1});
    Node* d2 = Box(*group, "Dice_2", {0.012f, 0.012f, 0.012f}, {0.01f, 0, 0.004f}, {0.97f, 0.97f, 0.95f, 1});
    dice->Dice_1 = NodeHandle(d1);
    dice->Dice_2 = NodeHandle(d2);
    dice->Dices = NodeHandle(group);
    // The group stays hidden until a throw; the controller sits on the parent node, which remains
    // active.
    group->SetActive(false);
    view->Dices.node = NodeHandle(diceNode);

    // The wall in its groove: the holder's z is the vertical, so the groove sinks along z.
    Node* grooveHolder = Child(root, "GrooveHolder", {}, {-90, 0, 0});
    // This +90 cancels the holder's -90, so the wall sides below keep the table's own axes while
    // the groove's local z runs vertically. ShowWallTask relies on that when it tweens z to lower
    // and raise the wall.
    Node* groove = Child(*grooveHolder, "Groove", {}, {90, 0, 0});
    view->Groove = NodeHandle(groove);
    for (int i = 0; i < 4; ++i) {
        Node* side = Child(*groove, "MahjongGrid" + std::to_string(i), {}, {0, -90.0f * i, 0});
        Node* place = Child(*side, "Place", {0, 0.01f, kWallDistance});
        auto* grid = place->AddComponent<MahjongGrid>();
        Node* tiles = Child(*place, "Container");
        grid->Container = NodeHandle(tiles);
        // 36 tiles a side are enough for a total of 144, which SideCount splits into 36 for each
        // side.
        grid->EnsureTiles(36);
        view->MahjongGrids[i].node = NodeHandle(place);
    }

    // Discards lie in one frame per seat; the areas' own positions come from the table view.
    Node* discardRoot = Child(root, "Discards", {0, 0.01f - 0.062f, 0});
    Node* changeContainer = Child(root, "ChangeContainer", {0, 0.01f, 0});
    view->ChangeContainer = NodeHandle(changeContainer);

    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        // Each seat node stays at the table's centre and is turned, so the same child offsets put
        // its areas on its own side.
        Node* seat = Child(root, "Seat" + n, {}, {0, -90.0f * i, 0});
        Node* handArea = Child(*seat, "HandArea", {0, 0.009f, kHandDistance}, {20, 180, 0});
        auto* hand = seat->AddComponent<MahjongHandContainer>();
        hand->ID = i;
        hand->HandArea = NodeHandle(handArea);
        // Seat 0 is the viewing player. IsMe is what MahjongTableView::Me looks for, and the layer
        // moves the hand area from the table camera's mask to the hand camera's.
        if (i == 0) {
            hand->IsMe = true;
            hand->Mirror = true;
            hand->Offset_X = -0.014f;
            handArea->AddComponent<SelectObjectListener>();
            handArea->SetLayer(TableLayers::kHand);
            Node* show = Child(*seat, "ShowArea", {0, 0.01f, kHandDistance - 0.02f});
            hand->ShowArea = NodeHandle(show);
        }
        // The discard area belongs to discardRoot and not to the seat node, so it needs its own
        // turn. SetOutArea sets the position again once the number of players is known.
        Node* out = Child(*discardRoot, "OutArea" + n, MahjongTableView::kOutAreaPositions[i],
                          {0, -90.0f * i, 0});
        out->SetLayer(TableLayers::kDiscards);
        out->AddComponent<MahjongOutArea>();
        hand->OutArea.node = NodeHandle(out);
        Node* meld = Child(*seat, "ActionArea", {-0.02f, 0.01f, kMeldDistance});
        meld->AddComponent<MahjongActionArea>();
        hand->ActionArea.node = NodeHandle(meld);
        Node* huRoot = Child(*seat, "HuRoot", {0.30f, 0.01f, kMeldDistance});
        Node* hu = Child(*huRoot, "HuArea");
        hu->AddComponent<MahjongHuArea>();
        hand->HuArea.node = NodeHandle(hu);
        view->Players[i].node = NodeHandle(seat);

        // The exchange piles hang under one common container instead of under their seats, so
        // ChangeAnimation can pass all four on by turning that single node.
        Node* pileSeat = Child(*changeContainer, "Seat" + n, {}, {0, -90.0f * i, 0});
        Node* pile = Child(*pileSeat, "ChangeCards", {0, 0, 0.1f});
        pile->AddComponent<ChangeCardsContainer>();
        pile->SetActive(false);
        view->ChangeCards[i].node = NodeHandle(pile);
    }

    Node* buoy = Box(root, "Buoy", {0.008f, 0.008f, 0.008f}, {}, {1.0f, 0.45f, 0.1f, 1}, 2500);
    buoy->SetLocalEulerAngles({45, 0, 45});
    buoy->SetActive(false);
    view->Buoy = NodeHandle(buoy);

    if (arms) {
    Node* model = Child(root, "HandsModel");
    model->AddComponent<HandsModelSetter>()->Model = NodeHandle(model);
    auto* armsOnOut = model->AddComponent<HandsOnOutCard>();
    armsOnOut->Table.node = NodeHandle(&root);
    for (int i = 0; i < 4; ++i) {
        // The three lists are filled in step, so index i means seat i in each of them.
        Node* seatArms = Child(*model, "Container" + std::to_string(i));
        Node* holder = Child(*seatArms, "Hand", {}, {0, -90.0f * i, 0});
        Node* arm = Box(*holder, "Arm", {0.03f, 0.02f, 0.16f}, {0, 0.03f, 0.09f},
                        {0.93f, 0.78f, 0.66f, 1}, 2400);
        arm->SetActive(false);
        armsOnOut->Containers.push_back(NodeHandle(seatArms));
        armsOnOut->Hands.push_back(NodeHandle(holder));
        armsOnOut->Arms.push_back(NodeHandle(arm));
    }
    }

    if (cameras) {
        // The table, seen from behind the viewing player; his own hand drawn over it by a camera
        // on the table's side of the hand, which sees the tiles' faces.
        Node* world = root.Parent() ? root.Parent() : &root;
        // With a parent present the cameras are siblings of root, so its scale does not multiply
        // these world units. Looking down 53 degrees from a height of 47.9, the view meets the
        // cloth about 36 units ahead, near z = 10, which is 0.1 table units on the viewer's side
        // of the centre.
        Node* mainCam = world->CreateChild("TableCamera");
        mainCam->SetTag("MainCamera");
        mainCam->SetLocalPosition({0, 47.9f, 46.1f});
        mainCam->SetLocalEulerAngles({53, 180, 0});
        auto* cam = mainCam->AddComponent<Camera>();
        // The two masks complement each other: a node on kHand is drawn by the hand camera and
        // left out here.
        cam->cullingMask = ~(1 << TableLayers::kHand);
        cam->backgroundColor = {0.05f, 0.12f, 0.10f, 1};
        cam->nearClip = 1;
        Node* handCam = world->CreateChild("HandCamera");
        handCam->SetLocalPosition({0, -9.0f, 8.7f});
        handCam->SetLocalEulerAngles({-47, 0, 0});
        auto* hc = handCam->AddComponent<Camera>();
        hc->cullingMask = 1 << TableLayers::kHand;
        hc->depth = 1;
        hc->nearClip = 1;
    }
    return view;
}

void MahjongTableBuilder::Awake() {
    // A node that already has children is taken as built, which keeps a prepared table from
    // getting a second set of parts.
    if (GetNode().ChildCount() == 0) Build(GetNode(), Scale, Cameras, Arms);
}

void MahjongTableBuilder::Start() {
    if (!ShowBoard) return;
    auto board = Store::Root().GetJsonObject("board");
    auto* view = GetComponent<MahjongTableView>();
    if (!board || !view || !board->Contains("players")) return;
    // The reset comes first because it hides the wall and empties the seats; run afterwards, it
    // would undo the update.
    view->ResetTable();
    view->UpdateTableView(JsonUtil::Copy(board));
}

void MahjongTableBuilder::VisitFields(FieldVisitor& v) {
    v.Field("Scale", Scale);
    v.Field("Cameras", Cameras);
    v.Field("ShowBoard", ShowBoard);
    v.Field("Arms", Arms);
}

}  // namespace dova
