#pragma once
// Lets one test executable per area hold many QtTest classes: each class
// registers itself with ORV_TEST and the shared main runs them all.
//
// A test that needs a second program (another station on the same database)
// starts its own executable in a role: "<executable> -role name args...".
// The role's function then runs instead of the tests, and what it returns is
// the exit code.
#include <QObject>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QProcess;

namespace orvtest {
using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<std::pair<const char *, Factory>> &registry();
struct Registrar {
    Registrar(const char *name, Factory f) { registry().emplace_back(name, std::move(f)); }
};

using Role = std::function<int(const QStringList &args)>;
std::map<std::string, Role> &roles();
struct RoleRegistrar {
    RoleRegistrar(const char *name, Role r) { roles().emplace(name, std::move(r)); }
};
// Starts this executable in `role`, with the process's environment as the
// caller set it.
void startRole(QProcess &process, const QString &role, const QStringList &args = {});
}  // namespace orvtest

#define ORV_TEST(Class)                                                              \
    static orvtest::Registrar orvRegistrar_##Class(#Class, [] {                     \
        return std::unique_ptr<QObject>(new Class);                                   \
    });

#define ORV_ROLE(name, function) static orvtest::RoleRegistrar orvRole_##name(#name, function);
