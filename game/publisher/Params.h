#pragma once

#include <map>
#include <string>
#include <utility>

namespace game {

// The parameters of one analytics event: three maps by kind. Setting a name again replaces
// its value in that kind's map only; Set returns the bag so calls chain:
//   session.analytics.Event("user_changedGear", level, Params::New().Set("previousGear", 1).Set("newGear", 2.0));
class Params {
public:
    [[nodiscard]] static Params New() { return Params(); }

    Params& Set(std::string key, std::string value);
    Params& Set(std::string key, const char* value) { return Set(std::move(key), std::string(value)); }
    Params& Set(std::string key, int value);
    Params& Set(std::string key, double value);

    [[nodiscard]] const std::map<std::string, std::string>& Strings() const { return strings; }
    [[nodiscard]] const std::map<std::string, int>& Ints() const { return ints; }
    [[nodiscard]] const std::map<std::string, double>& Doubles() const { return doubles; }
    [[nodiscard]] bool Empty() const { return strings.empty() && ints.empty() && doubles.empty(); }

private:
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    std::map<std::string, double> doubles;
};

}  // namespace game
