#pragma once

#include <functional>
#include <string>
#include <utility>

namespace cf {

class GameObject;

/// A recipe for an object tree: instantiating it makes a root object with the template's name
/// and runs the recipe on it, which adds components and children and wires them together.
class Template {
public:
    using Recipe = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Recipe recipe)
        : name_(std::move(name)), recipe_(std::move(recipe)) {}

    const std::string& Name() const { return name_; }
    bool IsEmpty() const { return !recipe_; }
    void Build(GameObject& root) const {
        if (recipe_) {
            recipe_(root);
        }
    }

private:
    std::string name_;
    Recipe recipe_;
};

}  // namespace cf
