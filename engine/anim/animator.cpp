/*
 * Keeps an object's animation parameters in one flat list searched by name. The setters go through
 * Slot, which finds or creates the entry and refuses a type clash; the getters go through Find, so
 * reading never creates a parameter.
 */
#include "engine/anim/animator.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"

#include <algorithm>

namespace engine {

namespace {
const char* TypeName(Animator::ParameterType t) {
    switch (t) {
    case Animator::ParameterType::Float:
        return "float";
    case Animator::ParameterType::Int:
        return "integer";
    case Animator::ParameterType::Bool:
        return "bool";
    }
    return "?";
}
} // namespace

const Animator::Parameter* Animator::Find(std::string_view name) const {
    const auto it =
        std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
    return it == parameters_.end() ? nullptr : &*it;
}

Animator::Parameter* Animator::Slot(std::string_view name, ParameterType type) {
    if (const Parameter* found = Find(name)) {
        if (found->type == type) return const_cast<Parameter*>(found);
        // The first set fixes the type: after SetFloat on a name, SetInteger on it logs this and
        // changes nothing.
        Log("anim", "'" + gameObject()->name + "': parameter '" + std::string(name) + "' is a " +
                        TypeName(found->type) + ", not a " + TypeName(type) + "; left unchanged");
        return nullptr;
    }
    Parameter p;
    p.name = std::string(name);
    p.type = type;
    parameters_.push_back(std::move(p));
    // Growing the vector can move its elements, so this pointer holds only until the next
    // parameter is created. The setters write through it at once and drop it.
    return &parameters_.back();
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Slot(name, ParameterType::Int)) p->i = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Slot(name, ParameterType::Float)) p->f = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Slot(name, ParameterType::Bool)) p->b = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name);
    // Values are not converted: a float parameter holding 2 reads as 0 here.
    return p && p->type == ParameterType::Int ? p->i : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->type == ParameterType::Float ? p->f : 0.f;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->type == ParameterType::Bool && p->b;
}

} // namespace engine
