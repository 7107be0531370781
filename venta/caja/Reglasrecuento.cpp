#include "venta/caja/Reglasrecuento.h"

#include <limits>
#include <qnamespace.h>

namespace {

constexpr std::array<caja::Centimos, 15> kValores{0, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};

bool valida(int n) { return n >= 1 && n <= ReglasRecuento::kDenominaciones; }

}  // namespace

caja::Centimos ReglasRecuento::Valor(int n) { return valida(n) ? kValores[static_cast<size_t>(n)] : 0; }

bool ReglasRecuento::TeclaPermitida(int tecla, const QString& texto) {
    if (tecla == Qt::Key_Backspace) return true;
    return texto.size() == 1 && texto[0] >= QLatin1Char('0') && texto[0] <= QLatin1Char('9');
}

int ReglasRecuento::Cuenta(const QString& texto) {
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok ? n : 0;
}

void ReglasRecuento::Cargar(const TDesgloseMonedas& desglose) {
    for (int n = 1; n <= kDenominaciones; ++n) Textos[static_cast<size_t>(n)] = QString::number(desglose[static_cast<size_t>(n)]);
}

QString ReglasRecuento::TocarImagen(int n) {
    if (!valida(n)) return QString();
    QString& t = Textos[static_cast<size_t>(n)];
    if (t.isEmpty()) t = QStringLiteral("0");
    bool ok = false;
    const int cuenta = t.toInt(&ok);
    if (!ok || cuenta == std::numeric_limits<int>::max())
        return QStringLiteral("La cuenta \"%1\" no es un número válido: bórrela con la tecla C y vuelva a contar.")
            .arg(t);
    t = QString::number(cuenta + 1);
    BorrarAlTeclear = true;
    Seleccionado = n;
    return QString();
}

void ReglasRecuento::Seleccionar(int n) {
    if (valida(n)) Seleccionado = n;
}

void ReglasRecuento::Editar(int n, const QString& texto) {
    if (!valida(n)) return;
    Textos[static_cast<size_t>(n)] = texto;
    Seleccionado = n;
}

QString ReglasRecuento::PulsarTecla(const QString& tecla) {
    if (!valida(Seleccionado)) return kSeleccioneDenominacion;
    QString& t = Textos[static_cast<size_t>(Seleccionado)];
    if (BorrarAlTeclear) {
        t.clear();
        BorrarAlTeclear = false;
    }
    if (tecla == QLatin1String("C"))
        t.clear();
    else
        t += tecla;
    return QString();
}

void ReglasRecuento::Limpiar() {
    for (int n = 1; n <= kDenominaciones; ++n) Textos[static_cast<size_t>(n)] = QStringLiteral("0");
}

caja::Centimos ReglasRecuento::TotalCentimos() const {
    caja::Centimos total = 0;
    for (int n = 1; n <= kDenominaciones; ++n) total += Cuenta(Textos[static_cast<size_t>(n)]) * kValores[static_cast<size_t>(n)];
    return total;
}

TDesgloseMonedas ReglasRecuento::Desglose() const {
    TDesgloseMonedas d{};
    for (int n = 1; n <= kDenominaciones; ++n) d[static_cast<size_t>(n)] = Cuenta(Textos[static_cast<size_t>(n)]);
    return d;
}
