#pragma once
// Lets one test executable per area hold many QtTest classes: each class
// registers itself with ORV_TEST and the shared main runs them all.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace orvtest {
using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<std::pair<const char *, Factory>> &registry();
struct Registrar {
    Registrar(const char *name, Factory f) { registry().emplace_back(name, std::move(f)); }
};
}  // namespace orvtest

#define ORV_TEST(Class)                                                              \
    static orvtest::Registrar orvRegistrar_##Class(#Class, [] {                     \
        return std::unique_ptr<QObject>(new Class);                                   \
    });
