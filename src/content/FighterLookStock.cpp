/*
 * Builds one fighter's figure a stage per frame, counted in pieces_, and gives it away whole. Once
 * the quiet frames are over, update adds the next stage; take moves the figure to its new root,
 * empties the references and sets the count back to 0, so a new body is begun after the pause. The
 * shelf object itself stays and is used again. References are tested before use, because the
 * object behind one can be gone.
 */
#include "content/FighterLookStock.h"

#include "content/Figures.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace laga::content {

namespace {
constexpr int kWhole = 3;
}  // namespace

void FighterLookStock::update() {
    // A take at frame 100 sets quietUntil_ to 102, so frames 101 and 102 build nothing and frame
    // 103 starts the next body.
    if (pieces_ >= kWhole || clock().frameCount <= quietUntil_) return;
    buildPiece();
}

bool FighterLookStock::ready() const {
    return pieces_ >= kWhole && figure_ && headAnchor_ && weaponAnchor_;
}

void FighterLookStock::buildPiece() {
    Scene& s = scene();
    if (!shelf_) {
        GameObject& shelf = s.createObject("Shelf", &gameObject());
        shelf.setActive(false);
        shelf_ = shelf.ref();
    }
    // Later stages attach to these objects. If one is lost, the count returns to 0 and this same
    // call builds a new body.
    if (pieces_ > 0 && !(figure_ && headAnchor_ && weaponAnchor_)) restart();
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
            break;
        }
        case 1:
            for (int i = 0; i < headDecorationCount(); ++i)
                decorations_.push_back(buildHeadDecoration(s, *headAnchor_, i).ref());
            break;
        case 2:
            for (int i = 0; i < weaponCount(); ++i)
                weapons_.push_back(buildWeapon(s, *weaponAnchor_, i).ref());
            break;
        default:
            return;
    }
    ++pieces_;
}

void FighterLookStock::restart() {
    if (figure_) scene().destroy(*figure_);
    figure_.reset();
    headAnchor_.reset();
    weaponAnchor_.reset();
    sarung_.reset();
    baju_.reset();
    decorations_.clear();
    weapons_.clear();
    pieces_ = 0;
}

std::optional<FighterLook> FighterLookStock::take(GameObject& root) {
    if (!ready()) return std::nullopt;
    // The pointers must be read out before the references are cleared below.
    FighterLook look{sarung_.get(), baju_.get(), {}, {}, figure_.get(), weaponAnchor_.get()};
    for (const auto& o : decorations_)
        if (o) look.headDecorations.push_back(o.get());
    for (const auto& o : weapons_)
        if (o) look.weapons.push_back(o.get());
    Transform& t = figure_->transform();
    // The local place is saved and written back around setParent, so the figure stands to root as
    // it stood to the shelf.
    const Vec3 at = t.localPosition;
    const Quat turn = t.localRotation;
    figure_->setParent(&root);
    t.localPosition = at;
    t.localRotation = turn;
    figure_.reset();
    headAnchor_.reset();
    weaponAnchor_.reset();
    sarung_.reset();
    baju_.reset();
    decorations_.clear();
    weapons_.clear();
    pieces_ = 0;
    // A take between two frames (a tool, a test) counts from the frame before the kill's.
    quietUntil_ = clock().frameCount + kQuietFrames;
    return look;
}

void FighterLookStock::reflect(FieldVisitor& v) {
    int pieces = pieces_;  // the shelf's state: shown, never set from outside
    v.field("pieces", pieces);
}

}  // namespace laga::content
