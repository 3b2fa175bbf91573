/*
 * Builds the menu's four shops and the hub that switches between them and the menu. For each shop
 * there is a stage in the world, with a camera and one stand per item, and a panel on the canvas
 * that carries the shop component. The stands, names and prices reach that component as parallel
 * lists, so their order has to agree. The shop button opens the hub at the first shop, tabs move
 * between shops, and the back button closes the hub, which restores the menu and reloads what it
 * shows from the profile store.
 */
#include "content/ShopScreens.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/Figures.h"
#include "content/ShopPad.h"
#include "content/UiBuild.h"
#include "cosmetics/Skin_Local.h"
#include "cosmetics/TokoBaju.h"
#include "cosmetics/TokoKepala.h"
#include "cosmetics/TokoSenjata.h"
#include "cosmetics/Toko_Sarung.h"
#include "foundation/ProfileKeys.h"
#include "foundation/StatsMenu.h"
#include "platform/render/Camera.h"
#include "platform/store/ProfileStore.h"
#include "services/Blink.h"

namespace laga::content {

namespace {

/// Where the shop stands are shown: the villager's spot in the menu's backdrop.
constexpr Vec3 kStage{1.6f, 0, 0};
// Sizes the hub's arrays and the tab row. A further shop also needs a row in kShops, a case in
// buildStage and catalogue, and a component in buildShop, where the default branches now serve the
// weapons.
constexpr int kShopCount = 4;

/// How one shop looks and where its camera stands.
struct ShopLook {
    const char* object;  ///< the panel's object name
    const char* title;
    // Caption of the tab, also used to name objects: "Sarung" gives "StageSarung" and "TabSarung".
    const char* tab;
    float lookHeight;  ///< height of the point the camera looks at, above the stage's floor
    float distance;    ///< camera distance in front of the stand
    // Height of the camera above the stage's floor. It is above lookHeight in every row, so the
    // camera looks slightly down at the item.
    float cameraHeight;
};
// The row number is the shop index used throughout: 0 sarong, 1 clothes, 2 head decoration, 3
// weapon. Reordering the rows without the switches below would put a title over another shop's
// goods.
constexpr std::array<ShopLook, kShopCount> kShops = {{
    {"TokoSarung", "Toko Sarung", "Sarung", 0.7f, 2.4f, 1.1f},
    {"TokoBaju", "Toko Baju", "Baju", 1.05f, 2.4f, 1.4f},
    {"TokoKepala", "Toko Hiasan Kepala", "Kepala", 1.45f, 1.3f, 1.65f},
    {"TokoSenjata", "Toko Senjata", "Senjata", 1.0f, 1.55f, 1.1f},
}};

/// The shops as one: which is open and what of the menu it hid.
struct ShopHub {
    Ref<GameObject> ui;
    std::array<Ref<GameObject>, kShopCount> panels;
    std::array<Ref<GameObject>, kShopCount> stages;
    Ref<GameObject> camera;
    Ref<GameObject> villager;
    Ref<Skin_Local> villagerSkin;
    Ref<StatsMenu> wallet;
    std::vector<Ref<GameObject>> hidden;  // menu widgets this hub switched off
    // Index of the open shop, or -1 while the menu is showing. show and close use it to tell a
    // first opening from a change of shop.
    int open = -1;

    [[nodiscard]] bool isShopPanel(const GameObject& o) const {
        for (const auto& p : panels)
            if (p.get() == &o) return true;
        return false;
    }

    // Coming from the menu, this hides the menu's widgets, camera and villager; coming from
    // another shop, it just switches that shop's panel and stage off. An index out of range or
    // already open is ignored.
    void show(int index) {
        if (index == open || index < 0 || index >= kShopCount) return;
        if (open < 0) {
            if (ui)
                for (GameObject* child : ui->children())
                    if (child->activeSelf() && !isShopPanel(*child)) {
                        // Only widgets active at this moment are noted, so close does not switch
                        // on something the menu itself had hidden.
                        hidden.push_back(child->ref());
                        child->setActive(false);
                    }
            if (camera) camera->setActive(false);
            if (villager) villager->setActive(false);
        } else {
            if (panels[open]) panels[open]->setActive(false);
            if (stages[open]) stages[open]->setActive(false);
        }
        open = index;
        // The stage goes on before the panel, so the stands' parent is already active when the
        // shop component on the panel wakes.
        if (stages[open]) stages[open]->setActive(true);
        if (panels[open]) panels[open]->setActive(true);
    }

    // Undoes show: the shop goes off, then the noted widgets, the camera and the villager come
    // back. It does nothing when no shop is open, so a repeated call is harmless.
    void close(Scene& scene) {
        if (open < 0) return;
        if (panels[open]) panels[open]->setActive(false);
        if (stages[open]) stages[open]->setActive(false);
        open = -1;
        for (auto& o : hidden)
            if (o) o->setActive(true);
        // Emptied so that the next opening starts a fresh list instead of bringing back widgets
        // noted in an earlier visit.
        hidden.clear();
        if (camera) camera->setActive(true);
        if (villager) villager->setActive(true);
        // Back in the menu, its counters and its villager read what the shops stored.
        ProfileStore* store = scene.service<ProfileStore>();
        // Without a store the menu still returns, but its coin counter and villager keep what they
        // showed before.
        if (!store) return;
        if (wallet) wallet->coin = store->getInt(keys::coin);
        if (Skin_Local* skin = villagerSkin.get()) {
            skin->SetSarung(store->getInt(keys::sarung));
            skin->SetBaju(store->getInt(keys::baju));
            skin->SetHiasanKepala(store->getInt(keys::kepala));
            skin->SetSenjata(store->getInt(keys::senjata));
        }
    }
};

/// The stage of shop `index`: its camera and one stand per item, all stands hidden.
std::vector<Ref<GameObject>> buildStage(Scene& scene, GameObject& stage, int index) {
    const ShopLook& look = kShops[static_cast<std::size_t>(index)];
    GameObject& cam = scene.createObject("Camera", &stage);
    // Seen from in front (-z), the stand a little right of the middle, clear of the panel.
    const float side = -0.3f * look.distance;
    // Camera and aim point share the same x, so the view runs straight ahead and the stand at x =
    // 0 appears to the right. At a distance of 2.4 the shift is -0.72, at 1.3 it is -0.39.
    cam.transform().localPosition = {side, look.cameraHeight, -look.distance};
    // The aim point is converted through the stage's transform, so buildShop has to place the
    // stage before it calls this.
    cam.transform().lookAt(stage.transform().transformPoint({side, look.lookHeight, 0}));
    cam.addComponent<Camera>();
    std::vector<Ref<GameObject>> previews;
    // Finishes a stand: the list's current size makes its name unique, starting at 0, and half a
    // turn points its own +z towards the camera at -z. It stays hidden, leaving the choice of
    // stand to the shop.
    const auto add = [&](GameObject& stand) {
        stand.setName(stand.name() + std::to_string(previews.size()));
        stand.transform().localRotation = Quat::euler(0, 180);
        stand.setActive(false);
        previews.push_back(stand.ref());
    };
    // Stands are added in the order of their builder's index. That position is all that ties a
    // stand to its name and price, which come from the catalogue.
    switch (index) {
        case 0:
            for (const auto& m : sarungMaterials()) add(buildSarongStand(scene, stage, m));
            break;
        case 1:
            for (const auto& m : bajuMaterials()) add(buildShirtStand(scene, stage, m));
            break;
        case 2:
            for (int i = 0; i < headDecorationCount(); ++i) add(buildHeadStand(scene, stage, i));
            break;
        default:
            for (int i = 0; i < weaponCount(); ++i) {
                add(buildWeaponStand(scene, stage, i));
            }
            break;
    }
    return previews;
}

// Returns a view, not a copy, so the catalogue's storage has to outlive its use. Index 3 is served
// by the default branch.
std::span<const CatalogueItem> catalogue(int index) {
    switch (index) {
        case 0:
            return sarungCatalogue();
        case 1:
            return bajuCatalogue();
        case 2:
            return kepalaCatalogue();
        default:
            return senjataCatalogue();
    }
}

/// The widgets of one shop panel, handed to its shop component.
struct PanelWidgets {
    Button* buy = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
    Text* name = nullptr;
    Text* price = nullptr;
    Text* coins = nullptr;
    GameObject* notice = nullptr;
};

// Wires what both kinds of shop component share. The widgets it uses are dereferenced untested, so
// buildShop fills them in first; the names are appended, so one call per shop is right.
void stock(Toko& shop, const PanelWidgets& w, std::span<const CatalogueItem> items) {
    shop.beliButton = w.buy->refAs<Button>();
    shop.hargaText = w.price->refAs<Text>();
    shop.koinText = w.coins->refAs<Text>();
    shop.namaItemTXT = w.name->refAs<Text>();
    shop.refusalNotice = w.notice->ref();
    for (const auto& item : items) shop.namaItem.emplace_back(item.nama);
}

std::vector<int32_t> prices(std::span<const CatalogueItem> items) {
    std::vector<int32_t> out;
    for (const auto& item : items) out.push_back(item.harga);
    return out;
}

const Color kPanelColor{0.16f, 0.09f, 0.04f, 0.94f};
const Color kTabColor{0.35f, 0.2f, 0.08f, 0.95f};
const Color kTabOpenColor{0.85f, 0.55f, 0.15f, 1};
const Color kBuyColor{0.15f, 0.5f, 0.2f, 0.95f};
const Color kGold{1, 0.85f, 0.3f, 1};

// Builds one shop from the stage up: stands, panel, widgets, component, then pad control. The
// order matters because later steps take references to earlier ones. Stage and panel end switched
// off, matching the hub's starting state of no open shop.
void buildShop(Scene& scene, GameObject& ui, int index, const std::shared_ptr<ShopHub>& hub) {
    const ShopLook& look = kShops[static_cast<std::size_t>(index)];
    const auto items = catalogue(index);

    // Created outside the canvas, as an object in the world. Hiding the panel therefore does not
    // hide it, which is why the hub keeps a separate reference to it.
    GameObject& stage = scene.createObject(std::string("Stage") + look.tab);
    stage.transform().setPosition(kStage);
    const std::vector<Ref<GameObject>> previews = buildStage(scene, stage, index);
    stage.setActive(false);

    GameObject& root = widget(scene, ui, look.object, Place{.size = {1280, 720}});
    GameObject& side = widget(scene, root, "Side",
                              Place{.anchor = {0, 0.5f}, .offset = {200, 0}, .size = {400, 720}});
    side.addComponent<Panel>().color = kPanelColor;
    text(scene, side, "Title", Place{.anchor = {0.5f, 1}, .offset = {0, -42}, .size = {380, 50}},
         look.title, 32, TextAlignment::MiddleCenter, kGold);

    // Tabs: the four shops, this one lit.
    std::vector<Button*> tabs;
    // Four tabs centred on the panel: x runs -141, -47, 47, 141, and a width of 88 leaves gaps of
    // 6.
    for (int t = 0; t < kShopCount; ++t) {
        const ShopLook& other = kShops[static_cast<std::size_t>(t)];
        Button& tab = button(scene, side, std::string("Tab") + other.tab,
                             Place{.anchor = {0.5f, 1},
                                   .offset = {-141.0f + 94.0f * static_cast<float>(t), -100},
                                   .size = {88, 40}},
                             other.tab, t == index ? kTabOpenColor : kTabColor);
        tab.gameObject().findChild("Label")->getComponent<Text>()->fontSize = 17;
        // A strong pointer here would keep the hub alive from inside the widgets it manages. With
        // a weak one, a click after the hub is gone does nothing.
        std::weak_ptr<ShopHub> weak = hub;
        tab.onClick.addListener([weak, t] {
            if (auto h = weak.lock()) h->show(t);
        });
        // Kept so that the pad's "next shop" can press the following tab further down.
        tabs.push_back(&tab);
    }

    GameObject& wallet = widget(scene, side, "Wallet",
                                Place{.anchor = {0.5f, 1}, .offset = {0, -160}, .size = {360, 48}});
    wallet.addComponent<Panel>().color = Color{0, 0, 0, 0.45f};
    text(scene, wallet, "Label", Place{.anchor = {0, 0.5f}, .offset = {70, 0}, .size = {120, 40}},
         "Koin", 22, TextAlignment::MiddleLeft);
    PanelWidgets w;
    w.coins = &text(scene, wallet, "KoinText",
                    Place{.anchor = {1, 0.5f}, .offset = {-80, 0}, .size = {140, 40}}, "0", 26,
                    TextAlignment::MiddleRight, kGold);

    w.name = &text(scene, side, "NamaItem", Place{.offset = {0, 70}, .size = {380, 56}}, "", 28);
    text(scene, side, "HargaLabel", Place{.offset = {-100, 18}, .size = {140, 40}}, "Harga", 22,
         TextAlignment::MiddleLeft, Color{1, 1, 1, 0.8f});
    w.price = &text(scene, side, "HargaText", Place{.offset = {70, 18}, .size = {180, 40}}, "", 26,
                    TextAlignment::MiddleRight, kGold);
    w.buy = &button(scene, side, "BeliButton", Place{.offset = {0, -50}, .size = {300, 62}}, "Beli",
                    kBuyColor);

    GameObject& notice =
        widget(scene, side, "Notice", Place{.offset = {0, -120}, .size = {340, 44}});
    notice.addComponent<Panel>().color = Color{0.6f, 0.1f, 0.08f, 0.95f};
    text(scene, notice, "Text", Place{.size = {330, 40}}, "Koin tidak cukup!", 22);
    notice.addComponent<Blink>().blinkTime = 2;
    notice.setActive(false);
    w.notice = &notice;

    // The weapon shop's hint leaves out the line about dragging to turn the item.
    text(scene, side, "Hint", Place{.offset = {0, -185}, .size = {380, 60}},
         index == 3 ? "Panah kiri/kanan: ganti barang"
                    : "Panah kiri/kanan: ganti barang\nSeret untuk memutar",
         17, TextAlignment::MiddleCenter, Color{1, 1, 1, 0.65f});
    Button& back =
        button(scene, side, "Kembali",
               Place{.anchor = {0.5f, 0}, .offset = {0, 50}, .size = {300, 54}}, "Kembali");

    w.previous = &button(scene, root, "Previous",
                         Place{.anchor = {0, 0.5f}, .offset = {470, 0}, .size = {72, 96}}, "<");
    w.next = &button(scene, root, "Next",
                     Place{.anchor = {1, 0.5f}, .offset = {-70, 0}, .size = {72, 96}}, ">");
    for (Button* b : {w.previous, w.next})
        b->gameObject().findChild("Label")->getComponent<Text>()->fontSize = 44;

    // The shop component sits on the panel: it wakes when the panel first opens.
    if (index == 3) {
        // TokoSenjata has field and method names of its own, while the other three share those of
        // TokoSkin, so the same wiring is written out twice. Methods are bound by string and must
        // match the component's names.
        auto& shop = root.addComponent<TokoSenjata>();
        stock(shop, w, items);
        shop.senjata = previews;
        shop.hargaSenjata = prices(items);
        w.buy->onClick.addMethodCall(shop, "BeliAtauGunakanSenjata");
        w.previous->onClick.addMethodCall(shop, "PreviousSenjata");
        w.next->onClick.addMethodCall(shop, "NextSenjata");
    } else {
        TokoSkin* shop = nullptr;
        // buildShopScreens passes indices 0 to 3 and 3 is handled above, so exactly one of these
        // lines matches and `shop` is set before it is used.
        if (index == 0) shop = &root.addComponent<Toko_Sarung>();
        if (index == 1) shop = &root.addComponent<TokoBaju>();
        if (index == 2) shop = &root.addComponent<TokoKepala>();
        stock(*shop, w, items);
        shop->skins = previews;
        shop->hargaSkins = prices(items);
        w.buy->onClick.addMethodCall(*shop, "BeliAtauGunakanSkin");
        w.previous->onClick.addMethodCall(*shop, "PreviousSkin");
        w.next->onClick.addMethodCall(*shop, "NextSkin");
    }

    std::weak_ptr<ShopHub> weak = hub;
    // close needs the scene to find the profile store. The pointer is stored in the listener, so
    // the scene has to outlive the button.
    Scene* scenePtr = &scene;
    back.onClick.addListener([weak, scenePtr] {
        if (auto h = weak.lock()) h->close(*scenePtr);
    });
    auto& pad = root.addComponent<ShopPad>();
    pad.previous = w.previous->refAs<Button>();
    pad.next = w.next->refAs<Button>();
    pad.buyOrUse = w.buy->refAs<Button>();
    // Wraps round: from the weapons at 3, (3 + 1) % 4 leads back to the sarongs at 0. The pad
    // presses the tab itself, so it takes the same path as a click.
    pad.nextShop = tabs[static_cast<std::size_t>((index + 1) % kShopCount)]->refAs<Button>();
    pad.back = back.refAs<Button>();

    root.setActive(false);
    // show uses this entry to tell shop panels from menu widgets when it decides what to hide.
    hub->panels[static_cast<std::size_t>(index)] = root.ref();
    hub->stages[static_cast<std::size_t>(index)] = stage.ref();
}

}  // namespace

void buildShopScreens(Scene& scene, GameObject& ui, Button& shopButton, const MenuShopParts& menu) {
    auto hub = std::make_shared<ShopHub>();
    hub->ui = ui.ref();
    // Each part of the menu is optional. One that is not given leaves an empty Ref, which show and
    // close test before use.
    if (menu.camera) hub->camera = menu.camera->ref();
    if (menu.villager) hub->villager = menu.villager->ref();
    if (menu.villagerSkin) hub->villagerSkin = menu.villagerSkin->refAs<Skin_Local>();
    if (menu.wallet) hub->wallet = menu.wallet->refAs<StatsMenu>();
    for (int i = 0; i < kShopCount; ++i) buildShop(scene, ui, i, hub);
    // The shop button holds the hub; the panels' buttons only look it up.
    shopButton.onClick.addListener([hub] { hub->show(0); });
}

}  // namespace laga::content
