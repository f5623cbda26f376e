#pragma once
// How a component type declares itself, next to its class:
//
//   class Spinner : public sb::Behaviour {
//       SB_COMPONENT(Spinner)
//   public:
//       float speed = 90;
//       void Reverse();
//       static void describe(sb::Describe<Spinner>& d) {
//           d.field("speed", &Spinner::speed);
//           d.op("Reverse", &Spinner::Reverse);
//       }
//   };

#include <string>
#include <type_traits>

#include "platform/core/field_types.h"
#include "platform/core/type_info.h"

namespace sb {

template <class T>
class Describe {
public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class F>
    Describe& field(std::string name, F T::*member) {
        info_.fields.push_back(
            FieldInfo{std::move(name), &fieldType<F>(), [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); }});
        return *this;
    }

    // A field the type inherits from a base class of its own.
    template <class F, class Base>
    requires(!std::is_same_v<Base, T> && std::is_base_of_v<Base, T>) Describe& field(std::string name, F Base::*member) {
        return field(std::move(name), static_cast<F T::*>(member));
    }

    // A value that lasts as long as the game (not one copy of the type), reached in a world by
    // an accessor of the type: `static bool& gameWin(sb::World&)`.
    template <class F>
    Describe& staticField(std::string name, F& (*locate)(World&)) {
        info_.statics.push_back(StaticFieldInfo{std::move(name), &fieldType<F>(), [locate](World& w) -> void* { return &locate(w); }});
        return *this;
    }

    Describe& op(std::string name, void (T::*fn)()) {
        info_.operations.push_back(
            OperationInfo{std::move(name), ArgKind::None, [fn](Component& c, const OpArgument&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class A>
    Describe& op(std::string name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.operations.push_back(OperationInfo{
            std::move(name), kindOf<Arg>(), [fn](Component& c, const OpArgument& a) { (static_cast<T&>(c).*fn)(argumentAs<Arg>(a)); }});
        return *this;
    }

    // Takes over the declarations of a base class that is itself described.
    template <class Base>
    requires std::is_base_of_v<Base, T> Describe& inherit() {
        TypeInfo base;
        Describe<Base> d(base);
        Base::describe(d);
        for (auto& f : base.fields) info_.fields.push_back(f);
        for (auto& s : base.statics) info_.statics.push_back(s);
        for (auto& o : base.operations) info_.operations.push_back(o);
        return *this;
    }

private:
    template <class A>
    static constexpr ArgKind kindOf() {
        if constexpr (std::is_same_v<A, int>)
            return ArgKind::Int;
        else if constexpr (std::is_same_v<A, float>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<A, bool>)
            return ArgKind::Bool;
        else {
            static_assert(std::is_same_v<A, std::string>, "operations take no argument or one int, float, bool or text");
            return ArgKind::Text;
        }
    }
    template <class A>
    static A argumentAs(const OpArgument& a) {
        if (auto* v = std::get_if<A>(&a)) return *v;
        return A{};
    }

    TypeInfo& info_;
};

template <class T>
const TypeInfo& typeOf() {
    // Built once, even with several threads calling, and constant afterwards, so pointers to its
    // entries stay valid until the program exits.
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = std::string(T::kTypeName);
        // An abstract type cannot be constructed, so it gets no factory.
        if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::make_unique<T>(); };
        // Not overridden, &T::onStep still names Component's own (empty) hook.
        t.steps = !std::is_same_v<decltype(&T::onStep), void (Component::*)()>;
        // An override in a class between Component and T counts as well, since the member pointer
        // then names that class.
        t.lateSteps = !std::is_same_v<decltype(&T::onLateStep), void (Component::*)()>;
        Describe<T> d(t);
        T::describe(d);
        return t;
    }();
    return info;
}

}  // namespace sb

// Names a component type and ties it to its declaration.
#define SB_COMPONENT(Name)                                                       \
public:                                                                          \
    static constexpr std::string_view kTypeName = #Name;                         \
    const ::sb::TypeInfo& type() const override { return ::sb::typeOf<Name>(); } \
                                                                                 \
private:
