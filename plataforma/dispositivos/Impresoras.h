#pragma once

#include <QStringList>
#include <functional>

// The printers installed on the machine, as the print system reports them.
namespace plataforma::dispositivos {

// Names of the installed printers in the print system's order.
QStringList installedPrinters();

// Tests replace the list the print system gives while the object lives.
class FakePrinters {
public:
    explicit FakePrinters(QStringList names);
    ~FakePrinters();
    FakePrinters(const FakePrinters&) = delete;
    FakePrinters& operator=(const FakePrinters&) = delete;
};

}  // namespace plataforma::dispositivos
