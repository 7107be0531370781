#include "plataforma/dispositivos/Impresoras.h"

#include <QPrinterInfo>
#include <optional>

namespace plataforma::dispositivos {

namespace {
// The list a test put in place of the print system's (one at a time).
std::optional<QStringList>& fakeList() {
    static std::optional<QStringList> list;
    return list;
}
}  // namespace

QStringList installedPrinters() {
    if (fakeList()) return *fakeList();
    return QPrinterInfo::availablePrinterNames();
}

FakePrinters::FakePrinters(QStringList names) { fakeList() = std::move(names); }

FakePrinters::~FakePrinters() { fakeList().reset(); }

}  // namespace plataforma::dispositivos
