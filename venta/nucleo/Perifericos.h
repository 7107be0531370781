#pragma once

#include <QString>

// The weighing scale of the cash desk, as the ticket's lines use it. The main
// screen gives its lines one only when the desk has a scale (BASCULA).
class Bascula {
public:
    virtual ~Bascula() = default;
    // The weight in kilograms with a decimal point ("1.25"); empty when no weight
    // could be read.
    virtual QString LeerPeso() = 0;
    // The scale could not be set up at start (ErrorBascula).
    virtual bool Error() const = 0;
};

// The customer pole display: two lines per event. The main screen's display
// writes them to its status bar and, when the desk has a working display, to it.
class Visor {
public:
    virtual ~Visor() = default;
    virtual void Mostrar(const QString& linea1, const QString& linea2) = 0;
};
