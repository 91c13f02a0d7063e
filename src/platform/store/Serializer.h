#pragma once

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace cf {

/// Records to JSON text and back. A record opts in with the usual nlohmann pair found by
/// argument-dependent lookup, `to_json(nlohmann::json&, const T&)` and
/// `from_json(const nlohmann::json&, T&)`; its from_json reads members with `ReadField` so
/// that a wrong-typed member is reported by name.
class Serializer {
public:
    /// A member that could not be read; `path` names it ("upgrade.level" when nested).
    struct FieldError : std::runtime_error {
        FieldError(std::string fieldPath, const std::string& reason)
            : std::runtime_error(reason), path(std::move(fieldPath)) {}
        std::string path;
    };

    /// The record as compact JSON text. Invalid UTF-8 in strings is replaced, never thrown.
    template <typename T>
    static std::string ToJson(const T& record) {
        return nlohmann::json(record).dump(-1, ' ', false,
                                           nlohmann::json::error_handler_t::replace);
    }

    /// Fills `out` from `text`. On failure returns false, fills `error` with what is wrong and
    /// where (line and column, or the member), and leaves `out` as it was.
    template <typename T>
    static bool FromJson(std::string_view text, T& out, std::string& error) {
        nlohmann::json json;
        if (!Parse(text, json, error)) {
            return false;
        }
        try {
            T parsed{};
            json.get_to(parsed);
            out = std::move(parsed);
            return true;
        } catch (const FieldError& e) {
            error = "field \"" + e.path + "\": " + e.what();
        } catch (const nlohmann::json::exception& e) {
            error = Describe(e);
        }
        return false;
    }

    /// Reads member `name` of `object` into `field`. A missing member keeps the field as it
    /// is (its default); a member of the wrong type, or `object` not being an object, throws
    /// FieldError, which FromJson turns into its error.
    template <typename F>
    static void ReadField(const nlohmann::json& object, const std::string& name, F& field) {
        if (!object.is_object()) {
            throw FieldError(
                name, std::string("expected an object holding it, found ") + object.type_name());
        }
        const auto it = object.find(name);
        if (it == object.end()) {
            return;
        }
        // The library would read true as 1.0; a boolean where a number belongs is a bad save.
        if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) {
            if (!it->is_number()) {
                throw FieldError(name,
                                 std::string("type must be number, but is ") + it->type_name());
            }
        }
        // Converting a number beyond the field's range is undefined: refuse it instead.
        if constexpr (std::is_integral_v<F> && !std::is_same_v<F, bool>) {
            const double wide = it->get<double>();
            if (!(wide >= static_cast<double>(std::numeric_limits<F>::min()) &&
                  wide <= static_cast<double>(std::numeric_limits<F>::max()))) {
                throw FieldError(name, "number out of range: " + it->dump());
            }
        }
        try {
            it->get_to(field);
        } catch (const FieldError& e) {
            throw FieldError(name + "." + e.path, e.what());
        } catch (const nlohmann::json::exception& e) {
            throw FieldError(name, Describe(e));
        }
    }

private:
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
    /// The library's message without its "[json.exception...]" tag.
    static std::string Describe(const nlohmann::json::exception& e);
};

}  // namespace cf
