/*
 * Builds replacement figures one piece per frame: the fighter's three stages first, then one
 * figure for each empty anomaly slot. Both kinds of hand-out go through handOut, which moves the
 * figure and starts a quiet time that holds back all building, not just that of the kind taken.
 * Taking a fighter resets its stage count and taking an anomaly empties its slot, and these gaps
 * are what buildPiece looks for next.
 */
#include "content/FigureStock.h"

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace laga::content {

namespace {
constexpr int kWhole = 3;
}  // namespace

void FigureStock::update() {
    // No test for a full shelf is needed: with the fighter whole and each slot filled, buildPiece
    // finds nothing to do.
    if (clock().frameCount <= quietUntil_) return;
    buildPiece();
}

bool FigureStock::ready() const {
    return pieces_ >= kWhole && figure_ && headAnchor_ && weaponAnchor_;
}

bool FigureStock::anomalyReady(int kind) const {
    // The range is tested first because kind then indexes the array; an index outside it gives
    // false and does not wrap.
    return kind >= 0 && kind < kAnomalyKindCount && anomalies_[kind];
}

void FigureStock::buildPiece() {
    Scene& s = scene();
    if (!shelf_) {
        GameObject& shelf = s.createObject("Shelf", &gameObject());
        shelf.setActive(false);
        shelf_ = shelf.ref();
    }
    // A fighter that lost a main object is dropped and begun again in this call, before any
    // anomaly is considered.
    if (pieces_ > 0 && !(figure_ && headAnchor_ && weaponAnchor_)) restartFighter();
    switch (pieces_) {
        case 0: {
            // The seed counts the scene's objects, as a figure built in a kill's frame does.
            const HumanFigure body = buildHumanFigure(
                s, *shelf_, fighterHumanLook(static_cast<int>(s.objects().size())));
            figure_ = body.root->ref();
            headAnchor_ = body.headAnchor->ref();
            weaponAnchor_ = body.weaponAnchor->ref();
            sarung_ = body.sarung ? body.sarung->refAs<MeshRenderer>() : Ref<MeshRenderer>();
            baju_ = body.baju ? body.baju->refAs<MeshRenderer>() : Ref<MeshRenderer>();
            ++pieces_;
            return;
        }
        case 1:
            for (int i = 0; i < headDecorationCount(); ++i)
                decorations_.push_back(buildHeadDecoration(s, *headAnchor_, i).ref());
            ++pieces_;
            return;
        case 2:
            for (int i = 0; i < weaponCount(); ++i)
                weapons_.push_back(buildWeapon(s, *weaponAnchor_, i).ref());
            ++pieces_;
            return;
        default:
            break;
    }
    // Reached only when the fighter has its three stages. The return after one figure keeps the
    // work to one piece per frame.
    for (int kind = 0; kind < kAnomalyKindCount; ++kind) {
        if (anomalies_[kind]) continue;
        anomalies_[kind] = buildAnomalyFigure(s, *shelf_, kind).ref();
        return;
    }
}

void FigureStock::clearFighter() {
    figure_.reset();
    headAnchor_.reset();
    weaponAnchor_.reset();
    sarung_.reset();
    baju_.reset();
    decorations_.clear();
    weapons_.clear();
    pieces_ = 0;
}

void FigureStock::restartFighter() {
    if (figure_) scene().destroy(*figure_);
    clearFighter();
}

void FigureStock::handOut(GameObject& figure, GameObject& root) {
    Transform& t = figure.transform();
    // setParent stands between the saving and the restoring, so the local place survives the
    // change of parent.
    const Vec3 at = t.localPosition;
    const Quat turn = t.localRotation;
    figure.setParent(&root);
    t.localPosition = at;
    t.localRotation = turn;
    // A hand-out between two frames (a tool, a test) counts from the frame before the kill's.
    quietUntil_ = clock().frameCount + kQuietFrames;
}

std::optional<FighterLook> FigureStock::take(GameObject& root) {
    if (!ready()) return std::nullopt;
    // The look is filled while the references still hold; clearFighter empties them afterwards.
    FighterLook look{sarung_.get(), baju_.get(), {}, {}, figure_.get(), weaponAnchor_.get()};
    for (const auto& o : decorations_)
        if (o) look.headDecorations.push_back(o.get());
    for (const auto& o : weapons_)
        if (o) look.weapons.push_back(o.get());
    handOut(*figure_, root);
    clearFighter();
    return look;
}

GameObject* FigureStock::takeAnomaly(GameObject& root, int kind) {
    if (!anomalyReady(kind)) return nullptr;
    GameObject* figure = anomalies_[kind].get();
    // The emptied slot marks this kind as missing, so it is rebuilt after the quiet frames.
    anomalies_[kind].reset();
    handOut(*figure, root);
    return figure;
}

void FigureStock::reflect(FieldVisitor& v) {
    // The shelf's state: shown, never set from outside.
    int pieces = pieces_;
    v.field("pieces", pieces);
    int anomalies = 0;
    for (const auto& a : anomalies_) anomalies += a ? 1 : 0;
    v.field("anomalies", anomalies);
}

}  // namespace laga::content
