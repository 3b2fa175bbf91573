// A component with one field left out of reflect(); the reflect check must name it alone.
#pragma once

#include <functional>
#include <vector>

namespace laga {

class Base : public Component {
    LAGA_COMPONENT(Base)
public:
    int byHelper = 1;  ///< listed by the base's helper
protected:
    void reflectBase(FieldVisitor& v) { v.field("byHelper", byHelper); }
};

class Gaps : public Base {
    LAGA_COMPONENT(Gaps)
public:
    struct Inner {
        int notAComponentField = 0;
    };
    static constexpr int kLimit = 3;
    float listed = 0;           ///< in reflect
    std::vector<int> quoted{};  ///< in reflect under its own name
    std::function<void(int)> skipped;  // not reflected: a callback, not state
    bool forgotten = false;     ///< the gap
    void reflect(FieldVisitor& v) override {
        reflectBase(v);
        v.field("listed", listed);
        v.field("quoted", quoted);
    }
    [[nodiscard]] int helperArg(int x) const { return x; }

private:
    int hidden = 0;
};

}  // namespace laga
