// The closing of a cash-desk batch: the money count's typing rules, every figure
// of one batch worked out by hand, the closing written in one transaction (and
// not written at all when any of its steps fails), and the screen's choices.
#include "venta/caja/Formcerrarcaja.h"

#include "soporte/EscPos.h"
#include "soporte/CajasReales.h"
#include "soporte/Fallos.h"
#include "soporte/Ficheros.h"
#include "soporte/ModuloPrueba.h"
#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/caja/Calculocierre.h"
#include "venta/caja/Formrecuento.h"
#include "venta/caja/Reglasrecuento.h"
#include "venta/impresion/Cimpresoratexto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <deque>
#include <optional>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '"' << l.join(QStringLiteral("\" \"")).toStdString() << '"'; }

namespace {

using caja::Centimos;
using plataforma::bd::Connection;
using plataforma::bd::DatabaseError;
using plataforma::ui::Answer;
using plataforma::ui::Shown;

// ---- The money count ----------------------------------------------------------------------

// One step on the count: 'I' tap on the picture n, 'E' click into edit n, 'K'
// keypad key, 'T' the edit n typed by hand, 'L' "Borrar Datos".
struct PasoRecuento {
    char accion;
    int n;
    const char* texto;
};

struct CasoRecuento {
    const char* nombre;
    std::vector<PasoRecuento> pasos;
    std::vector<std::pair<int, const char*>> textos;  // denomination -> its text afterwards
    const char* total;
    int mensajes;  // messages the steps gave
};

TEST(Recuento, ReglasDeTecleo) {
    const CasoRecuento casos[] = {
        {"tres toques en 20 €", {{'I', 4, ""}, {'I', 4, ""}, {'I', 4, ""}}, {{4, "3"}}, "60", 0},
        {"un toque y luego teclas: sustituyen",
         {{'I', 4, ""}, {'I', 4, ""}, {'I', 4, ""}, {'K', 0, "1"}, {'K', 0, "2"}},
         {{4, "12"}},
         "240",
         0},
        {"pulsar en la caja y teclear: añade", {{'T', 6, "4"}, {'E', 6, ""}, {'K', 0, "2"}}, {{6, "42"}}, "210", 0},
        {"C vacía la cuenta", {{'I', 1, ""}, {'K', 0, "C"}}, {{1, ""}}, "0", 0},
        {"tecla sin denominación", {{'K', 0, "5"}}, {{1, "0"}}, "0", 1},
        {"una moneda de cada céntimo",
         {{'I', 9, ""}, {'I', 10, ""}, {'I', 11, ""}, {'I', 12, ""}, {'I', 13, ""}, {'I', 14, ""}},
         {},
         "0,88",
         0},
        {"una cuenta que no es un número cuenta 0", {{'T', 2, "99999999999"}, {'I', 3, ""}}, {}, "50", 0},
        {"tocar una cuenta que no es un número avisa y no cambia",
         {{'T', 2, "99999999999"}, {'I', 2, ""}},
         {{2, "99999999999"}},
         "0",
         1},
        {"borrar datos", {{'I', 1, ""}, {'I', 14, ""}, {'L', 0, ""}}, {{1, "0"}, {14, "0"}}, "0", 0},
        {"200 € y 1 céntimo", {{'I', 1, ""}, {'I', 14, ""}}, {}, "200,01", 0},
    };
    for (const CasoRecuento& c : casos) {
        SCOPED_TRACE(c.nombre);
        ReglasRecuento r;
        r.Cargar(TDesgloseMonedas{});
        int mensajes = 0;
        for (const PasoRecuento& p : c.pasos) {
            QString m;
            try {
                switch (p.accion) {
                case 'I': r.TocarImagen(p.n); break;
                case 'E': r.Seleccionar(p.n); break;
                case 'K': m = r.PulsarTecla(QString::fromLatin1(p.texto)); break;
                case 'T': r.Editar(p.n, QString::fromLatin1(p.texto)); break;
                case 'L': r.Limpiar(); break;
                }
            } catch (const DatabaseError& e) {
                m = e.message();
            }
            if (!m.isEmpty()) ++mensajes;
        }
        for (const auto& [n, texto] : c.textos) EXPECT_EQ(r.Textos[static_cast<size_t>(n)], QString::fromLatin1(texto)) << n;
        EXPECT_EQ(r.Total(), QString::fromLatin1(c.total));
        EXPECT_EQ(mensajes, c.mensajes);
    }
    EXPECT_EQ(ReglasRecuento().PulsarTecla(QStringLiteral("1")), kSeleccioneDenominacion);

    const struct {
        int tecla;
        const char* texto;
        bool permitida;
    } teclas[] = {{Qt::Key_5, "5", true}, {Qt::Key_Backspace, "", true}, {Qt::Key_Comma, ",", false},
                  {Qt::Key_Minus, "-", false}, {Qt::Key_A, "a", false}, {Qt::Key_Period, ".", false}};
    for (const auto& t : teclas) EXPECT_EQ(ReglasRecuento::TeclaPermitida(t.tecla, QString::fromLatin1(t.texto)), t.permitida) << t.texto;
}

// The window edits only its own copy: the caller's record changes on Aceptar alone.
TEST(Recuento, VentanaYRegistro) {
    plataforma::ui::ScriptedUi ui;
    TDesgloseMonedas registro{};
    registro[4] = 2;  // two 20 € notes from an earlier count
    {
        TfrmRecuento f;
        f.CargarDesglose(&registro);
        EXPECT_EQ(f.size(), QSize(631, 568));
        EXPECT_EQ(f.Total(), QStringLiteral("40"));
        f.btnImagen[4]->click();
        f.btnDigito[5]->click();
        EXPECT_EQ(f.edt[4]->text(), QStringLiteral("5"));
        EXPECT_EQ(f.edtTotal->text(), QStringLiteral("100"));
        // Letters never reach a count.
        f.edt[9]->setFocus();
        QTest::keyClicks(f.edt[9], QStringLiteral("3x,"));
        EXPECT_EQ(f.edt[9]->text(), QStringLiteral("03"));
        EXPECT_EQ(f.Total(), QStringLiteral("101,5"));
        f.btnCancelar->click();
        EXPECT_EQ(f.result(), 2);
        EXPECT_EQ(registro[4], 2);
    }
    TfrmRecuento f;
    f.CargarDesglose(&registro);
    f.btnDigito[1]->click();  // nothing selected yet
    EXPECT_EQ(ui.texts(), QStringList{kSeleccioneDenominacion});
    f.btnImagen[14]->click();
    f.btnAceptarClick();
    EXPECT_EQ(f.result(), 1);
    EXPECT_EQ(f.TotalCentimos(), 4001);
    EXPECT_EQ(registro[4], 2);
    EXPECT_EQ(registro[14], 1);
}

// The refusals of a count, as the terminal words them.
QString rechazoCuenta(const char* denominacion) {
    return QStringLiteral("El campo «%1» admite números enteros de 0 a 99.999.").arg(QString::fromUtf8(denominacion));
}
const QString kRechazoTotal = QStringLiteral("El campo «Total» admite de -9.999.999,99 € a 9.999.999,99 €.");

// The counts of the 9.999.999,99 € that the largest total is.
const std::vector<std::pair<int, const char*>> kTotalMayor{{1, "49999"}, {4, "9"},  {5, "1"},  {6, "1"}, {7, "2"},
                                                            {9, "1"},     {10, "2"}, {12, "1"}, {13, "2"}};

// "  Aceptar" takes counts from 0 to 99.999 whose total an amount holds; any other
// count is refused by its denomination's value, a total beyond by «Total». Every
// text stays as typed, the total as it was computed while typing, and the count to
// correct is the one the keypad now replaces.
TEST(Recuento, FueraDeRangoNoSeAcepta) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, const char*>> tecleado;  // denomination -> text typed, in order
        QString rechazo;                                     // empty: accepted
        int corregir;                                        // the count selected by the refusal
        const char* total;                                   // as shown while typing
    };
    auto mayorYUnCentimo = kTotalMayor;
    mayorYUnCentimo.push_back({14, "1"});
    auto mayorYUnCero = kTotalMayor;
    mayorYUnCero.insert(mayorYUnCero.begin(), {14, "1"});
    mayorYUnCero.push_back({8, "0"});
    std::vector<std::pair<int, const char*>> todas;
    for (int n = 1; n <= ReglasRecuento::kDenominaciones; ++n) todas.push_back({n, "99999"});
    const Caso casos[] = {
        {"11 cifras de 200 €", {{1, "99999999999"}}, rechazoCuenta("200 €"), 1, "0"},
        {"100000 de 0,50 €", {{9, "100000"}}, rechazoCuenta("0,50 €"), 9, "50000"},
        {"100000 de 1 céntimo", {{14, "100000"}}, rechazoCuenta("0,01 €"), 14, "1000"},
        {"99999 de 1 céntimo", {{14, "99999"}}, QString(), 0, "999,99"},
        {"99999 de 20 €", {{4, "99999"}}, QString(), 0, "1999980"},
        {"una cuenta negativa", {{5, "-1"}}, rechazoCuenta("10 €"), 5, "-10"},
        {"la primera cuenta fuera, en el orden de la tabla",
         {{12, "100000"}, {3, "100000"}},
         rechazoCuenta("50 €"),
         3,
         "5005000"},
        {"vacía: cero", {{2, ""}}, QString(), 0, "0"},
        {"el total mayor", kTotalMayor, QString(), 0, "9999999,99"},
        {"un céntimo más", mayorYUnCentimo, kRechazoTotal, 14, "10000000"},
        // The selected count holds none: the largest denomination counted.
        {"un céntimo más, seleccionada una cuenta de 0", mayorYUnCero, kRechazoTotal, 1, "10000000"},
        {"50000 de 200 €", {{1, "50000"}}, kRechazoTotal, 1, "10000000"},
        {"99999 de cada una", todas, kRechazoTotal, 14, "38887611,12"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ReglasRecuento r;
        r.Cargar(TDesgloseMonedas{});
        for (const auto& [n, texto] : c.tecleado) r.Editar(n, QString::fromLatin1(texto));
        const auto textos = r.Textos;
        EXPECT_EQ(r.Total(), QString::fromLatin1(c.total));
        if (c.rechazo.isEmpty()) {
            EXPECT_EQ(r.Aceptar(), r.Desglose());
            for (const auto& [n, texto] : c.tecleado)
                EXPECT_EQ(r.Aceptar()[static_cast<size_t>(n)], QString::fromLatin1(texto).toInt()) << n;
            continue;
        }
        try {
            r.Aceptar();
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), c.rechazo);
        }
        EXPECT_EQ(r.Textos, textos);
        EXPECT_EQ(r.Total(), QString::fromLatin1(c.total));
        EXPECT_EQ(r.Seleccionado, c.corregir);
        EXPECT_TRUE(r.BorrarAlTeclear);
    }

    // A loaded record with no count selected: the largest denomination counted.
    ReglasRecuento r;
    TDesgloseMonedas registro{};
    registro[2] = 99999;  // 9.999.900 €
    registro[3] = 2;
    r.Cargar(registro);
    EXPECT_THROW(r.Aceptar(), DatabaseError);
    EXPECT_EQ(r.Seleccionado, 2);

    // A tap takes a count up to 99.999 and no further; refused, the count stays.
    const struct {
        const char* cuenta;
        QString rechazo;
        const char* despues;
    } toques[] = {
        {"99998", QString(), "99999"},
        {"99999", rechazoCuenta("200 €"), "99999"},
        {"99999999999", rechazoCuenta("200 €"), "99999999999"},
        {"", QString(), "1"},
    };
    for (const auto& t : toques) {
        SCOPED_TRACE(t.cuenta);
        ReglasRecuento r;
        r.Cargar(TDesgloseMonedas{});
        r.Editar(1, QString::fromLatin1(t.cuenta));
        r.Seleccionar(5);
        QString dicho;
        try {
            r.TocarImagen(1);
        } catch (const DatabaseError& e) {
            dicho = e.message();
        }
        EXPECT_EQ(dicho, t.rechazo);
        EXPECT_EQ(r.Textos[1], QString::fromLatin1(t.despues));
        EXPECT_EQ(r.Seleccionado, 1);
        EXPECT_TRUE(r.BorrarAlTeclear);
    }
}

// At the window a refusal is one message in the terminal's words, told by the one
// place that shows errors; the window stays open with the count as typed, focused
// and selected, and the caller's record as it was. Corrected, the count is taken.
TEST(Recuento, VentanaRechazaYSigueAbierta) {
    const struct {
        const char* nombre;
        int n;
        const char* tecleado;  // into edit n
        bool tocar;            // then a tap on its picture; else "  Aceptar"
        QString rechazo;
    } casos[] = {
        {"11 cifras de 200 €", 1, "99999999999", false, rechazoCuenta("200 €")},
        {"100000 de 1 céntimo", 14, "100000", false, rechazoCuenta("0,01 €")},
        {"un total de 10.000.000 €", 1, "50000", false, kRechazoTotal},
        {"un toque en 99999 de 0,50 €", 9, "99999", true, rechazoCuenta("0,50 €")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma::ui::ScriptedUi ui;
        TDesgloseMonedas registro{};
        registro[4] = 2;  // two 20 € notes from an earlier count
        const TDesgloseMonedas antes = registro;
        TfrmRecuento f;
        f.CargarDesglose(&registro);
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QLineEdit* e = f.edt[static_cast<size_t>(c.n)];
        e->setFocus();
        e->selectAll();
        const QString tecleado = QString::fromLatin1(c.tecleado);
        QTest::keyClicks(e, tecleado);
        ASSERT_EQ(e->text(), tecleado);
        e->deselect();
        f.edt[5]->setFocus();  // the user's attention elsewhere
        const QString total = f.edtTotal->text();

        plataforma::ui::runShowingErrors([&] { (c.tocar ? f.btnImagen[static_cast<size_t>(c.n)] : f.btnAceptar)->click(); });
        EXPECT_EQ(ui.texts(), QStringList{c.rechazo});
        EXPECT_EQ(registro, antes);
        EXPECT_FALSE(f.Aceptado);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.result(), 0);
        EXPECT_EQ(e->text(), tecleado);
        EXPECT_EQ(f.edtTotal->text(), total);
        EXPECT_EQ(QApplication::focusWidget(), e);
        EXPECT_EQ(e->selectedText(), tecleado);

        // The keypad replaces the refused count; then the count is taken.
        f.btnDigito[7]->click();
        EXPECT_EQ(e->text(), QStringLiteral("7"));
        f.btnAceptar->click();
        EXPECT_EQ(ui.texts(), QStringList{c.rechazo});
        EXPECT_EQ(f.result(), 1);
        EXPECT_EQ(registro[static_cast<size_t>(c.n)], 7);
        EXPECT_EQ(registro[4], 2);
    }
}

// With real message boxes, as the cashier meets them: «  Aceptar» pressed twice over a
// refused count shows one box each time, whether it is closed by Return, by Escape
// or by a tap, and the count is then focused with its text selected: what is typed
// next replaces it.
TEST(Recuento, CadaRechazoEsUnSoloMensajeYLaCuentaQuedaSeleccionada) {
    for (const auto modo : {soporte::CierraCajas::Modo::Intro, soporte::CierraCajas::Modo::Escape,
                            soporte::CierraCajas::Modo::Clic}) {
        SCOPED_TRACE(static_cast<int>(modo));
        plataforma::ui::ScriptedUi ui;
        ui.showBoxes(true);
        TDesgloseMonedas registro{};
        TfrmRecuento f;
        f.CargarDesglose(&registro);
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        soporte::CierraCajas cierre(modo, &f);
        QLineEdit* e = f.edt[1];
        e->setFocus();
        e->selectAll();
        const QString tecleado = QStringLiteral("99999999999");
        QTest::keyClicks(e, tecleado);
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            QTest::mouseClick(f.btnAceptar, Qt::LeftButton);
            cierre.esperar(e);
            EXPECT_EQ(cierre.vistas(), QStringList{rechazoCuenta("200 €")});
            EXPECT_EQ(cierre.masALaVez(), 1);
            EXPECT_EQ(QApplication::focusWidget(), e);
            EXPECT_EQ(e->text(), tecleado);
            EXPECT_EQ(e->selectedText(), tecleado);
            EXPECT_FALSE(f.Aceptado);
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        EXPECT_EQ(e->text(), QStringLiteral("3"));
        QTest::mouseClick(f.btnAceptar, Qt::LeftButton);
        EXPECT_EQ(cierre.vistas(), QStringList{});
        EXPECT_EQ(registro[1], 3);
    }
}

// ---- The batch ----------------------------------------------------------------------------

// A fake of what the closing asks of other units: records what it was asked, a
// stock consumption that writes PV_STOCK, and printouts that fail when told to.
class ServiciosPrueba : public ServiciosCierre {
public:
    void DescontarStock(Connection& c, const CZULSQL&, const caja::LoteStock& lote) override {
        EXPECT_TRUE(c.inTransaction());
        lotes.push_back(lote);
        c.execute(QStringLiteral("UPDATE PV_STOCK SET STOCK = STOCK - 1 WHERE ID_ALMACEN = :a"),
                  {{QStringLiteral("a"), lote.idAlmacen}});
        if (fallarStock) throw DatabaseError(QStringLiteral("No se ha podido descontar el stock."));
    }
    std::vector<int> ArticulosBajoMinimo(Connection&) override { return bajoMinimo; }
    void ImprimirAlertaStock(const std::vector<int>&, const QString&) override { hecho(QStringLiteral("alerta")); }
    void ExportarAlertaStock(const std::vector<int>&, const QString&) override { hecho(QStringLiteral("alerta-csv")); }
    void MostrarAlertaStock(const std::vector<int>&, const QString&) override { hecho(QStringLiteral("alerta-vista")); }
    void ImprimirCierre(const QString& est, const QString& caja, const QString& lote, const caja::CuentaEstados& cuentas,
                        const TablaEstadistica& u) override {
        usuarios = u;
        hecho(QStringLiteral("cierre %1/%2/%3 %4").arg(est, caja, lote).arg(cuentas[2]));
    }
    void ExportarCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                        const TablaEstadistica&, const TablaEstadistica& s) override {
        series = s;
        hecho(QStringLiteral("cierre-csv"));
    }
    void ImprimirConsulta(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                          const CifrasConsulta& c, const TablaEstadistica&) override {
        consulta = c;
        hecho(QStringLiteral("consulta"));
    }
    void MostrarInformeCierre(const QString& est, const QString& caja, const QString& lote,
                              const caja::CuentaEstados& cuentas) override {
        hecho(QStringLiteral("cierre-vista %1/%2/%3 %4").arg(est, caja, lote).arg(cuentas[2]));
    }
    QString ImprimirInformeConsulta(const QString& est, const QString& caja, const QString& lote,
                                    const caja::CuentaEstados& cuentas, const CifrasConsulta& c) override {
        consulta = c;
        hecho(QStringLiteral("consulta-grafica %1/%2/%3 %4").arg(est, caja, lote).arg(cuentas[2]));
        return avisoImpresora;
    }

    void hecho(const QString& que) {
        hechos << que;
        if (fallan.contains(que.section(QLatin1Char(' '), 0, 0)))
            throw ErrorImpresion(QStringLiteral("No se ha impreso %1.").arg(que.section(QLatin1Char(' '), 0, 0)));
    }

    std::vector<caja::LoteStock> lotes;
    std::vector<int> bajoMinimo;
    bool fallarStock = false;
    QStringList fallan, hechos;
    QString avisoImpresora;  // what the consult report says of a printer other than the desk's
    TablaEstadistica usuarios, series;
    CifrasConsulta consulta;
};

// Answers the number pad by its keys and the money count by its pictures.
class Ventanas {
public:
    explicit Ventanas(plataforma::ui::ScriptedUi& ui) {
        ui.onModal<TfrmNumberPad>([this](TfrmNumberPad& pad) {
            EXPECT_FALSE(numeros.empty()) << "number pad not expected";
            if (numeros.empty()) return 2;
            const QString t = numeros.front();
            numeros.pop_front();
            for (const QChar c : t) tecla(pad, QString(c))->click();
            tecla(pad, QStringLiteral("Ok"))->click();
            return pad.result();
        });
        ui.onModal<TfrmRecuento>([this](TfrmRecuento& r) {
            EXPECT_EQ(r.lblTitulo->text(), QStringLiteral("Recuento Caja - Desglose monetario "));
            EXPECT_FALSE(recuentos.empty()) << "money count not expected";
            if (recuentos.empty()) return 2;
            const std::optional<std::vector<int>> toques = recuentos.front();
            recuentos.pop_front();
            if (!toques) {
                r.btnCancelar->click();
                return r.result();
            }
            for (int n : *toques) r.btnImagen[static_cast<size_t>(n)]->click();
            r.btnAceptarClick();
            return r.result();
        });
        ui.onModal<TfrmAceptarCancelar>([this](TfrmAceptarCancelar& d) {
            preguntas << d.lblLinea1->text() + QLatin1Char('|') + d.lblLinea2->text() + QLatin1Char('|') +
                             d.lblLinea3->text();
            return dejarPendientes ? 1 : 2;
        });
    }

    std::deque<QString> numeros;
    std::deque<std::optional<std::vector<int>>> recuentos;  // pictures tapped, or nothing: Cancelar
    bool dejarPendientes = true;
    QStringList preguntas;

private:
    static QPushButton* tecla(QDialog& pad, const QString& texto) {
        for (QPushButton* b : pad.findChildren<QPushButton*>())
            if (b->text() == texto) return b;
        throw std::logic_error("no key " + texto.toStdString());
    }
};

// Establishment 1, desk 1, batch 5 open (row PV_LOTE 5 active), opened with 100 €
// in the drawer and a float of 20; ana (id 3, may take cash out) and luis (id 4,
// may not); series A and B; payment methods 1 cash, 2 card, 3 voucher, 4 of a
// kind none counts. Tickets of this batch in every state, open tickets of the
// earlier batch 4, and tickets the closing must leave out (accounted, other desk,
// other establishment).
class CerrarCaja : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        si = c().trueValue();
        sembrar();
    }

    // The rows above, from empty tables.
    void sembrar() {
        for (const char* t : {"PV_CAJAS", "PV_USUARIOS", "PV_FORMASPAGO", "PV_LOTE", "PV_ARQUEO", "PV_DOTACIONES_LINEAS",
                              "PV_RETIRADAS_LINEAS", "PV_CREDITOS", "PV_CREDITOS_COBROS", "PV_STOCK", "PV_FACTURAS",
                              "PV_FACTURAS_LINEAS", "PV_FACTURAS_COBROS"})
            c().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        sql("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, MODO, CONTROL_EFECTIVO, LIMITE_EFECTIVO, NUM_HASTA, "
            "NUM_SIGUIENTE) VALUES (1, 'Barra', 0, 0, 0, 1000, 10)");
        sql("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, PV_RETIRADA) VALUES (3, 'ana', :si), (4, 'luis', 0)");
        sql("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, NOMBRE, TIPO_COBRO) VALUES (1, 'Efectivo', 1), (2, 'Tarjeta', 2), "
            "(3, 'Vale', 3), (4, 'Transferencia', 4)");
        sql("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 1, 5, :si), (1, 2, 9, :si)");
        sql("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado, Caja_Inicio, "
            "Usuario_Apertura, Fecha_Apertura, Importe_Retirado_Abrir, Importe_Insertado_Abrir) VALUES "
            "(1, 1, 5, 0, 100, 3, 46000.75, 0, 20), (1, 1, 4, :si, 80, 3, 45999.5, 0, 0)");
        // Floats and withdrawals: the opening's 20 and 15.50 more; 30 taken out; others' rows.
        sql("INSERT INTO PV_DOTACIONES_LINEAS (ID_DOTACION, ID_FORMAPAGO, IMPORTE, Id_Lote, Id_Establecimiento, "
            "Id_Caja) VALUES (1, 1, 20, 5, 1, 1), (2, 1, 15.5, 5, 1, 1), (3, 1, 50, 4, 1, 1), (4, 1, 70, 5, 1, 2)");
        sql("INSERT INTO PV_RETIRADAS_LINEAS (ID_RETIRADA, ID_FORMAPAGO, IMPORTE, Id_Lote, Id_Establecimiento, "
            "Id_Caja) VALUES (1, 1, 30, 5, 1, 1), (2, 1, 40, 4, 1, 1)");
        // Credits collected: this batch 25 cash, 8.40 card, 1 by another method; another batch's.
        sql("INSERT INTO PV_CREDITOS (ID_COBRO, IMPORTE, IDLOTE, ID_CAJA, ID_ESTABLECIMIENTO) VALUES "
            "(7, 34.4, 5, 1, 1), (8, 99, 4, 1, 1)");
        sql("INSERT INTO PV_CREDITOS_COBROS (ID_COBRO, ID_FORMAPAGO, IMPORTE_COBRADO) VALUES (7, 1, 25), (7, 2, 8.4), "
            "(7, 3, 1), (8, 1, 99)");
        sql("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK) VALUES (3, 1, 10)");

        // id, state, batch, user, series, number, accounted, est, desk, ID_COBRO
        factura(1, "2", 5, 3, "A", "101");
        factura(2, "2", 5, 4, "B", "102");
        factura(3, "3", 5, 3, "A", "103");
        factura(4, "4", 5, 3, "A", "104");
        factura(5, "5", 5, 3, "A", "105");
        factura(6, "6", 5, 3, "A", "106");
        factura(7, "7", 5, 3, "A", "107");
        factura(8, "1", 5, 3, "A", "108");
        factura(9, "0", 5, 3, "A", "99");
        factura(10, "10", 5, 3, "A", "110");
        factura(11, "11", 5, 3, "A", "111");
        factura(12, "2", 5, 3, "A", "112", false, 1, 1, 7);  // settled through the credit collection
        factura(13, "2", 4, 4, "B", "90");
        factura(14, "4", 4, 3, "A", "91");
        factura(15, "1", 4, 3, "A", "92");
        factura(16, "5", 4, 3, "A", "93");
        factura(17, "6", 4, 3, "A", "94");
        factura(18, "2", 3, 3, "A", "80", true);
        factura(19, "2", 5, 3, "A", "500", false, 1, 2);
        factura(20, "2", 5, 3, "A", "600", false, 2, 1);
        factura(21, "2", 5, 3, "A", "113", true);

        // ticket, line, kind, quantity, net price, discount, tax
        linea(1, 1, "0", 2, 10, 0, 10);      // 22.00
        linea(1, 2, "5", 1, 4, 100, 10);     // invitation: 4.00 at 10 %, given away 4.40
        linea(1, 3, "1", 1, 0.5, 0, 10);     // modifier 0.55
        linea(1, 4, "2", -1, 4, 0, 0);       // return -4.00
        linea(2, 1, "0", 1, 1.005, 0, 0);    // three of 1.005: 3.015 summed, rounded once
        linea(2, 2, "0", 1, 1.005, 0, 0);
        linea(2, 3, "0", 1, 1.005, 0, 0);
        linea(2, 4, "0", 1, 20, 50, 21);     // 12.10
        linea(3, 1, "0", 1, 5, 0, 10);       // 5.50
        linea(4, 1, "0", 2, 2.5, 0, 0);      // 5.00
        linea(5, 1, "0", 1, 8, 0, 0);        // 8.00
        linea(6, 1, "0", 1, 30, 0, 10);      // 33.00
        linea(6, 2, "2", -2.7, 1, 0, 0);     // -2.70; a return of 2 whole units
        linea(7, 1, "0", 1, 10, 0, 0);       // 10.00
        linea(8, 1, "0", 1, 7, 0, 0);
        linea(8, 2, "5", 2, 5, 100, 0);      // invited on a pending ticket: counted when it is accounted
        linea(10, 1, "0", 1, 100, 0, 0);
        linea(10, 2, "5", 1, 50, 100, 0);    // invited on a cancelled ticket: nothing given away
        linea(11, 1, "0", 1, 4, 0, 0);
        linea(12, 1, "0", 1, 6, 0, 0);
        linea(13, 1, "0", 1, 12, 0, 0);
        linea(14, 1, "0", 1, 3, 0, 0);
        linea(15, 1, "5", 1, 9, 100, 0);     // pending
        linea(16, 1, "5", 1, 2, 100, 0);     // 2.00
        linea(16, 2, "0", 1, 1, 0, 0);
        linea(17, 1, "0", 1, 9, 0, 0);
        linea(18, 1, "0", 1, 1000, 0, 0);
        linea(19, 1, "0", 1, 500, 0, 0);
        linea(20, 1, "0", 1, 600, 0, 0);
        linea(21, 1, "0", 1, 2, 0, 0);

        // ticket, method, amount
        cobro(1, 1, 15);
        cobro(1, 2, 6);
        cobro(2, 3, 10);
        cobro(2, 4, 5.115);
        cobro(3, 3, -3);
        cobro(12, 1, 50);
        cobro(13, 1, 12);
        cobro(17, 2, 4.5);
        cobro(17, 3, 2);
        cobro(18, 1, 1000);
        cobro(19, 1, 500);
        cobro(20, 1, 600);
    }

    Connection& c() { return modulo->ADOConexion; }
    void sql(const char* s) { c().execute(QString::fromUtf8(s), {{QStringLiteral("si"), si}}); }
    QVariant escalar(const QString& s) { return c().scalar(s); }

    void factura(int id, const char* estado, int lote, int usuario, const char* serie, const char* numero,
                 bool contabilizada = false, int est = 1, int caja = 1, int idCobro = 0) {
        c().execute(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_CAJA, ID_USUARIO, "
                                   "ID_ESTABLECIMIENTO, ESTADO, CONTABILIZA, IDLOTE, ID_COBRO, SERIE) VALUES (:id, "
                                   ":numero, :caja, :usuario, :est, :estado, :cont, :lote, :cobro, :serie)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("numero"), QString::fromLatin1(numero)},
                     {QStringLiteral("caja"), caja},
                     {QStringLiteral("usuario"), usuario},
                     {QStringLiteral("est"), est},
                     {QStringLiteral("estado"), QString::fromLatin1(estado)},
                     {QStringLiteral("cont"), contabilizada ? si : QVariant(0)},
                     {QStringLiteral("lote"), lote},
                     {QStringLiteral("cobro"), idCobro},
                     {QStringLiteral("serie"), QString::fromLatin1(serie)}});
    }
    void linea(int factura, int n, const char* tipo, double cantidad, double precio, double descuento, double impuesto) {
        c().execute(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, "
                                   "ID_ARTICULO, DESCUENTO, PRECIO_NETO, IMPUESTO) VALUES (:f, :n, :q, :t, 1, 1, :d, "
                                   ":p, :i)"),
                    {{QStringLiteral("f"), factura},
                     {QStringLiteral("n"), n},
                     {QStringLiteral("q"), cantidad},
                     {QStringLiteral("t"), QString::fromLatin1(tipo)},
                     {QStringLiteral("d"), descuento},
                     {QStringLiteral("p"), precio},
                     {QStringLiteral("i"), impuesto}});
    }
    void cobro(int factura, int forma, double importe) {
        c().execute(QStringLiteral("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO) VALUES "
                                   "(:f, :m, :i)"),
                    {{QStringLiteral("f"), factura}, {QStringLiteral("m"), forma}, {QStringLiteral("i"), importe}});
    }

    caja::IdsCierre ids() const { return caja::IdsCierre{1, 1, 5, 3}; }

    // The screen set up on the batch, its figures read, with the fake services.
    std::unique_ptr<TfrmCerrarCaja> pantalla(int modo = 0, const QString& usuario = QStringLiteral("3")) {
        auto f = std::make_unique<TfrmCerrarCaja>();
        f->Configurar(QStringLiteral("ana"), usuario, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3"),
                      QStringLiteral("5"), modo);
        auto s = std::make_unique<ServiciosPrueba>();
        servicios = s.get();
        f->PonerServicios(std::move(s));
        f->CargarLote();
        return f;
    }

    // The columns the closing writes in PV_ARQUEO, in cents, in this order.
    std::vector<Centimos> arqueo() {
        const auto r = c().select(
            QStringLiteral("SELECT Caja_Fin, Importe_Retirado, Dot_Adicional, Ret_Adicional, Descuadre, "
                           "Ventas_Lote_Actual, Devoluciones_Lote_Actual, Total_Ventas_Lote_Actual, Metalico, "
                           "Metalico_Ant, Tarjeta, Tarjeta_Ant, Vale_Cobrado, Vale_Cobrado_Ant, Vale_Emitido, "
                           "Vale_Emitido_Ant, A_Credito, A_Credito_Ant, Creditos_Cobrados_Efectivo, "
                           "Creditos_Cobrados_Tarjeta, Invitaciones, Invitaciones_Ant, Autoconsumo, Autoconsumo_Ant, "
                           "Impagados, Impagados_Ant FROM PV_ARQUEO WHERE Id_Establecimiento = 1 AND Id_Caja = 1 AND "
                           "Id_Lote = 5"));
        std::vector<Centimos> v;
        for (int k = 0; k < r->columnCount(); ++k) v.push_back(std::llround(r->value(0, k).toDouble() * 100));
        return v;
    }
    // The figures of the batch as the closing writes them, with the drawer columns given.
    static std::vector<Centimos> esperado(Centimos cajaFin, Centimos retirado, Centimos descuadre) {
        return {cajaFin, retirado, 1550, 3000, descuadre, 8267, 600, 7667, 1500, 1200, 600, 450, 1000,
                200,     1000,     200,  4030, 900,  2500,      840,  990,  200,  800,  100,  500,  300};
    }
    QString lotes() {
        return soporte::filasComoTexto(c(), QStringLiteral("SELECT Id_Caja, Id_Lote, Activo FROM PV_LOTE ORDER BY "
                                                           "Id_Caja"))
            .replace(QStringLiteral(":") + QString::number(si.toInt()), QStringLiteral(":1"));
    }
    // The ids of the accounted tickets.
    QString contabilizadas() {
        return soporte::filasComoTexto(
            c(), QStringLiteral("SELECT ID_FACTURA FROM PV_FACTURAS WHERE CONTABILIZA <> 0 ORDER BY ID_FACTURA"));
    }
    double stock() { return escalar(QStringLiteral("SELECT STOCK FROM PV_STOCK")).toDouble(); }

    QVariant si;
    ServiciosPrueba* servicios = nullptr;
};

TEST_P(CerrarCaja, CifrasDelLote) {
    const caja::CifrasCierre f = caja::CargarCifras(c(), *BD, ids());
    EXPECT_EQ(f.estadosLote, (caja::CuentaEstados{1, 1, 3, 1, 1, 1, 1, 1, 0, 0, 1}));
    EXPECT_EQ(f.estadosAnteriores, (caja::CuentaEstados{0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(f.ultimoTicket, 112);  // by number: "99" is not the last
    EXPECT_TRUE(f.hayArqueo);
    EXPECT_EQ(f.cajaInicio, 10000);
    EXPECT_EQ(plataforma::texto::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), f.fechaApertura),
              QStringLiteral("09/12/2025 18:00"));
    EXPECT_EQ(f.dotacionAdicional, 1550);
    EXPECT_EQ(f.retiradaAdicional, 3000);
    const std::vector<Centimos> cifras{f.metalico,   f.metalicoAnt,     f.tarjetas,         f.tarjetasAnt,
                                       f.vales,      f.valesAnt,        f.creditos,         f.creditosAnt,
                                       f.invitaciones, f.invitacionesAnt, f.autoconsumo,    f.autoconsumoAnt,
                                       f.impagados,  f.impagadosAnt,    f.creditosEfectivo, f.creditosTarjeta,
                                       f.creditosOtros, f.ventas,       f.devoluciones,     f.totalVentas()};
    EXPECT_EQ(cifras, (std::vector<Centimos>{1500, 1200, 600, 450, 1000, 200, 4030, 900, 990, 200, 800, 100, 500, 300,
                                             2500, 840, 100, 8267, 600, 7667}));
    // 15 + 100 + 15.50 + 25 - 30 + 12.
    EXPECT_EQ(f.efectivoEsperado(), 13750);
    EXPECT_EQ(f.efectivoParaLimite(), 9700);
    EXPECT_EQ(f.ticketsSinCobrar(), 2);
    // Paid tickets by user and series in the order first read; 1.005 three times is 3.015, rounded once.
    const auto tabla = [](const TablaEstadistica& t) {
        QStringList s;
        for (const ImporteEstadistica& e : t) s << e.clave + QLatin1Char('=') + QString::number(e.centimos);
        return s;
    };
    EXPECT_EQ(tabla(f.usuarios), (QStringList{QStringLiteral("3=2400"), QStringLiteral("4=2712")}));
    EXPECT_EQ(tabla(f.series), (QStringList{QStringLiteral("A=2400"), QStringLiteral("B=2712")}));
    EXPECT_EQ(caja::TextoDesgloseTickets(5, f),
              QStringLiteral(" Desglose Tickets Lote nº : 5 (Lotes Ant.)\n  Último ticket :  \t112\n\n"
                             " \t Cobrados      \t3  (1)\n \t Impagados     \t1  (1)\n \t Invitaciones  \t1 \n"
                             " \t Auto-Cons.    \t1  (1)\n \t Créditos      \t1  (1)\n \t Cargo Hab.    \t1 \n"
                             " \t Anulados      \t1 \n\n \t Pendientes    \t1  (1)\n"));

    // A batch without tickets or movements: only its opening amount.
    const caja::CifrasCierre vacio = caja::CargarCifras(c(), *BD, caja::IdsCierre{1, 1, 6, 3});
    EXPECT_FALSE(vacio.hayArqueo);
    EXPECT_EQ(vacio.estadosLote, caja::CuentaEstados{});
    // Every other batch's open tickets are earlier ones: 15 of batch 5 and 12 of batch 4.
    EXPECT_EQ(vacio.efectivoEsperado(), 2700);
    EXPECT_EQ(vacio.ticketsSinCobrar(), 0);
}

// A cancelled ticket's payments leave the money figures, this batch's and earlier
// batches' alike, as its sale leaves the sales; a split or merged ticket's still count.
TEST_P(CerrarCaja, CobrosDeTicketsAnulados) {
    const auto cobros = [this] {
        const caja::CifrasCierre f = caja::CargarCifras(c(), *BD, ids());
        return std::vector<Centimos>{f.metalico, f.tarjetas, f.vales, f.metalicoAnt, f.tarjetasAnt, f.valesAnt,
                                     f.efectivoEsperado()};
    };
    const std::vector<Centimos> antes = cobros();
    const struct {
        const char* estado;
        int lote;
        bool cuentan;
    } casos[] = {{"10", 5, false}, {"10", 4, false}, {"8", 5, true}, {"9", 4, true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << "estado " << k.estado << ", lote " << k.lote);
        factura(30, k.estado, k.lote, 3, "A", "200");
        cobro(30, 1, 7);
        cobro(30, 2, 3);
        cobro(30, 3, 2);
        std::vector<Centimos> esperado = antes;
        if (k.cuentan) {
            const size_t desde = k.lote == 5 ? 0 : 3;
            esperado[desde] += 700;
            esperado[desde + 1] += 300;
            esperado[desde + 2] += 200;
            esperado[6] += 700;
        }
        EXPECT_EQ(cobros(), esperado);
        c().execute(QStringLiteral("DELETE FROM PV_FACTURAS_COBROS WHERE ID_FACTURA = 30"));
        c().execute(QStringLiteral("DELETE FROM PV_FACTURAS WHERE ID_FACTURA = 30"));
    }
}

// The screen shows the figures, and the count, emptying and withdrawal work on them.
TEST_P(CerrarCaja, PantallaYCajon) {
    Ventanas v(ui);
    auto f = pantalla();
    EXPECT_EQ(f->size(), QSize(696, 729));
    EXPECT_EQ(f->lblTitulo->text(), QStringLiteral("  CIERRE DE CAJA"));
    EXPECT_EQ(f->lblUsuario->text(), QStringLiteral("   ana"));
    EXPECT_EQ(f->lblSaldo->text(), QStringLiteral("   Saldo al iniciar : 100 € "));
    EXPECT_EQ(f->lblSaldo2->text(), QStringLiteral("   Fecha apertura : 09/12/2025 18:00  "));
    const QStringList textos{f->edtMetalico->text(), f->edtMetalicoAnt->text(), f->edtTarjetasAnt->text(),
                             f->edtVentas->text(),   f->edtTotal->text(),       f->edtCreditosTarjeta->text(),
                             f->edtCaja->text(),     f->edtSaldoFinal->text(),  f->lblPagosPendientes->text(),
                             f->edtInvitaciones->text(), f->edtInvitacionesAnt->text()};
    EXPECT_EQ(textos, (QStringList{"15", "12", "4,5", "82,67", "76,67", "8,4", "137,5 €", "137,5 €",
                                   "Cobros no abonados : 2 tickets ", "9,9", "2"}));
    EXPECT_FALSE(f->lblPagosPendientes->isHidden());
    EXPECT_TRUE(f->lblDescuadre->isHidden());

    // A count of 120 (a 100 € note and a 20 € one): 17.50 short.
    v.recuentos = {std::vector<int>{2, 4}};
    f->btnRecuento->click();
    EXPECT_EQ(f->edtRecuento->text(), QStringLiteral("120 €"));
    EXPECT_EQ(f->edtSaldoFinal->text(), QStringLiteral("120 €"));
    EXPECT_EQ(f->lblDescuadre->text(), QStringLiteral("FALTA EN CAJA"));
    EXPECT_EQ(f->edtDescuadre->text(), QStringLiteral("-17,50 €"));
    EXPECT_FALSE(f->edtDescuadre->isHidden());
    EXPECT_EQ(f->Desglose[2], 1);
    // A second count starts from the first; cancelled, it changes nothing.
    v.recuentos = {std::nullopt};
    f->btnRecuento->click();
    EXPECT_EQ(f->Recuento.contado, 12000);
    EXPECT_EQ(f->edtRecuento->text(), QStringLiteral("120 €"));

    // More than the drawer holds cannot be taken out; a new amount replaces the last one.
    v.numeros = {QStringLiteral("120.01")};
    f->btnRetirarDinero->click();
    EXPECT_EQ(ui.texts().last(), QStringLiteral("No se puede retirar más dinero del que hay en caja ..."));
    EXPECT_EQ(f->Recuento.retirado, 0);
    EXPECT_TRUE(f->edtRetirado->isHidden());
    v.numeros = {QStringLiteral("30"), QStringLiteral("50.5")};
    f->btnRetirarDinero->click();
    f->btnRetirarDinero->click();
    EXPECT_EQ(f->Recuento.retirado, 5050);
    EXPECT_EQ(f->edtRetirado->text(), QStringLiteral("50,5 €"));
    EXPECT_EQ(f->edtSaldoFinal->text(), QStringLiteral("69,5 €"));

    // Emptying takes the count; undone, nothing is taken.
    f->btnVaciarCaja->click();
    EXPECT_EQ(f->Recuento.retirado, 12000);
    EXPECT_EQ(f->edtSaldoFinal->text(), QStringLiteral("0 €"));
    EXPECT_FALSE(f->btnRetirarDinero->isEnabled());
    EXPECT_FALSE(f->btnCancelarVaciado->isHidden());
    f->btnCancelarVaciado->click();
    EXPECT_EQ(f->Recuento.retirado, 0);
    EXPECT_EQ(f->edtSaldoFinal->text(), QStringLiteral("120 €"));
    EXPECT_TRUE(f->btnRetirarDinero->isEnabled());

    // The print toggle.
    f->btnImprimir->click();
    EXPECT_FALSE(f->Imprimir);
    EXPECT_TRUE(f->lblImprimir->isHidden());
    f->btnImprimir->click();
    EXPECT_TRUE(f->Imprimir);
    EXPECT_TRUE(v.numeros.empty());
}

struct CasoCierre {
    const char* nombre;
    std::vector<std::optional<std::vector<int>>> recuentos;  // counts made, in order
    const char* retirada;                                     // typed on the pad, or null
    bool vaciar;
    Centimos cajaFin, retirado, descuadre;
};

// The closing writes the figures to the batch row, accounts the settled tickets,
// takes the stock once in its transaction and closes the desk's batch row.
TEST_P(CerrarCaja, CierreEscribeTodo) {
    Ventanas v(ui);
    const CasoCierre casos[] = {
        {"sin recuento ni retirada", {}, nullptr, false, 13750, 0, 0},
        {"recuento de 0 aceptado", {std::vector<int>{}}, nullptr, false, 0, 0, -13750},
        {"recuento de 120 y vaciado", {std::vector<int>{2, 4}}, nullptr, true, 0, 12000, -1750},
        {"recuento cancelado y retirada de 50", {std::nullopt}, "50", false, 8750, 5000, 0},
        {"recuento de 200,01 y retirada de 0,01", {std::vector<int>{1, 14}}, "0.01", false, 20000, 1, 6251},
    };
    for (const CasoCierre& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        sembrar();
        v.preguntas.clear();
        auto f = pantalla();
        v.recuentos.assign(caso.recuentos.begin(), caso.recuentos.end());
        for (size_t i = 0; i < caso.recuentos.size(); ++i) f->btnRecuento->click();
        if (caso.retirada) {
            v.numeros = {QString::fromLatin1(caso.retirada)};
            f->btnRetirarDinero->click();
        }
        if (caso.vaciar) f->btnVaciarCaja->click();
        const double antes = plataforma::texto::toOleDate(QDateTime::currentDateTime());
        f->btnAceptarClick();
        const double despues = plataforma::texto::toOleDate(QDateTime::currentDateTime());
        EXPECT_EQ(f->result(), 1);
        EXPECT_FALSE(f->Cancelado);
        EXPECT_EQ(v.preguntas, QStringList{QStringLiteral(
                                   "Existen tickets pendientes|¿Desea dejarlos Pendientes y Continuar|Cerrando la caja?")});

        EXPECT_EQ(arqueo(), esperado(caso.cajaFin, caso.retirado, caso.descuadre));
        const auto fila = c().select(QStringLiteral("SELECT Contabilizado, Fecha_Cierre, Usuario_Cierre FROM PV_ARQUEO "
                                                    "WHERE Id_Caja = 1 AND Id_Lote = 5"));
        EXPECT_EQ(fila->value(0, 0).toInt(), si.toInt());
        EXPECT_TRUE(fila->value(0, 1).toDouble() >= antes - 1e-6 && fila->value(0, 1).toDouble() <= despues + 1e-6);
        EXPECT_EQ(fila->value(0, 2).toInt(), 3);
        // Every settled ticket of the desk; open ones, and other desks', stay out.
        EXPECT_EQ(contabilizadas(), QStringLiteral("1 | 2 | 3 | 4 | 5 | 6 | 7 | 10 | 11 | 12 | 13 | 14 | 16 | 17 | 18 | 21"));
        EXPECT_EQ(lotes(), QStringLiteral("1:6:0 | 2:9:1"));
        EXPECT_EQ(stock(), 9);
        ASSERT_EQ(servicios->lotes.size(), 1u);
        EXPECT_EQ(servicios->lotes[0].idEstablecimiento, 1);
        EXPECT_EQ(servicios->lotes[0].idCaja, 1);
        EXPECT_EQ(servicios->lotes[0].idLote, 5);
        EXPECT_EQ(servicios->lotes[0].idAlmacen, 3);
        // The stock of the tickets this closing accounts, of whatever batch.
        EXPECT_EQ(servicios->lotes[0].facturas, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 16, 17}));
        EXPECT_EQ(servicios->hechos, (QStringList{QStringLiteral("cierre 1/1/5 3"), QStringLiteral("cierre-csv")}));
        EXPECT_EQ(servicios->usuarios.size(), 2u);
        EXPECT_EQ(servicios->series.size(), 2u);
        EXPECT_FALSE(c().inTransaction());
    }
}

// A failure at any step of the closing leaves the batch open, its tickets as they
// were and the stock untouched; once the failure is gone the same screen closes it
// and the stock is taken once.
TEST_P(CerrarCaja, UnFalloNoDejaNada) {
    const struct {
        const char* nombre;
        const char* tabla;
        const char* evento;
        const char* condicion;
        bool fallaStock;
    } pasos[] = {
        {"el lote de la caja", "PV_LOTE", "UPDATE", "", false},
        {"el arqueo del lote", "PV_ARQUEO", "UPDATE", "", false},
        {"los tickets del lote", "PV_FACTURAS", "UPDATE", "OLD.IDLOTE = 5", false},
        {"los tickets de lotes anteriores", "PV_FACTURAS", "UPDATE", "OLD.IDLOTE = 4", false},
        {"el stock", nullptr, nullptr, nullptr, true},
    };
    Ventanas v(ui);
    const QStringList tablas{QStringLiteral("PV_LOTE"), QStringLiteral("PV_ARQUEO"), QStringLiteral("PV_FACTURAS"),
                             QStringLiteral("PV_STOCK")};
    const auto volcado = [&] {
        QString s;
        for (const QString& t : tablas) s += soporte::filasComoTexto(c(), QStringLiteral("SELECT * FROM ") + t) + '\n';
        return s;
    };
    const QString antes = volcado();
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.nombre);
        auto f = pantalla();
        f->show();
        v.recuentos = {std::vector<int>{1}};
        f->btnRecuento->click();
        if (p.tabla)
            soporte::inyectarFallo(c(), QString::fromLatin1(p.tabla), QString::fromLatin1(p.evento),
                                   QString::fromLatin1(p.condicion));
        servicios->fallarStock = p.fallaStock;
        EXPECT_THROW(f->btnAceptarClick(), DatabaseError);
        soporte::quitarFallo(c());
        EXPECT_FALSE(c().inTransaction());
        EXPECT_EQ(volcado().toStdString(), antes.toStdString());
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->Cancelado);
        EXPECT_TRUE(servicios->hechos.isEmpty()) << "nothing is printed";

        // The same screen, as it was, closes the batch now.
        servicios->fallarStock = false;
        f->btnAceptarClick();
        EXPECT_EQ(f->result(), 1);
        EXPECT_EQ(stock(), 9);
        EXPECT_EQ(lotes(), QStringLiteral("1:6:0 | 2:9:1"));
        EXPECT_EQ(arqueo()[0], 20000);

        // A second closing of the same batch is refused and takes nothing.
        EXPECT_THROW(caja::RegistrarCierre(c(), *BD, ids(), 3, QDateTime::currentDateTime(), f->Cifras, f->Recuento,
                                           [&](Connection& cx, const CZULSQL& d, const caja::LoteStock& l) {
                                               servicios->DescontarStock(cx, d, l);
                                           }),
                     DatabaseError);
        EXPECT_EQ(stock(), 9);
        EXPECT_FALSE(c().inTransaction());
        sembrar();
    }
}

// A count the window refuses never reaches the closing: the screen keeps the count
// accepted before, the batch row and the batch are as they were, and the closing
// writes the figures of that earlier count.
TEST_P(CerrarCaja, RecuentoRechazadoNoLlegaAlCierre) {
    const struct {
        const char* nombre;
        const char* teclas;  // on the keypad after a tap on the 200 € picture
        QString rechazo;
    } casos[] = {
        {"11 cifras", "99999999999", rechazoCuenta("200 €")},
        {"un total de 10.000.000 €", "50000", kRechazoTotal},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        sembrar();
        Ventanas v(ui);
        auto f = pantalla();
        v.recuentos = {std::vector<int>{2, 4}};  // 120 €
        f->btnRecuento->click();
        const TDesgloseMonedas desglose = f->Desglose;
        const auto volcado = [&] {
            return soporte::filasComoTexto(c(), QStringLiteral("SELECT * FROM PV_ARQUEO")) + '\n' +
                   soporte::filasComoTexto(c(), QStringLiteral("SELECT * FROM PV_LOTE"));
        };
        const QString antes = volcado();
        const size_t vistos = ui.shown().size();

        bool abierta = false;
        ui.onModal<TfrmRecuento>([&](TfrmRecuento& r) {
            r.btnImagen[1]->click();
            for (const QChar t : QString::fromLatin1(caso.teclas)) r.btnDigito[static_cast<size_t>(t.digitValue())]->click();
            plataforma::ui::runShowingErrors([&] { r.btnAceptar->click(); });
            abierta = !r.Aceptado && r.result() == 0;
            r.btnCancelar->click();
            return r.result();
        });
        f->btnRecuento->click();
        EXPECT_TRUE(abierta);
        QStringList mensajes;
        for (size_t i = vistos; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind != Shown::Kind::Modal) mensajes << ui.shown()[i].text;
        EXPECT_EQ(mensajes, QStringList{caso.rechazo});
        EXPECT_EQ(f->Desglose, desglose);
        EXPECT_EQ(f->Recuento.contado, 12000);
        EXPECT_EQ(f->edtRecuento->text(), QStringLiteral("120 €"));
        EXPECT_EQ(f->lblDescuadre->text(), QStringLiteral("FALTA EN CAJA"));
        EXPECT_EQ(f->edtDescuadre->text(), QStringLiteral("-17,50 €"));
        EXPECT_EQ(volcado(), antes);

        f->btnAceptarClick();
        EXPECT_EQ(f->result(), 1);
        EXPECT_EQ(arqueo(), esperado(12000, 0, -1750));
        EXPECT_EQ(lotes(), QStringLiteral("1:6:0 | 2:9:1"));
    }
}

// Refusing to leave the open tickets pending stops the closing before anything
// is written; Cancelar writes nothing either.
TEST_P(CerrarCaja, PendientesYCancelar) {
    Ventanas v(ui);
    const QString antes = lotes() + contabilizadas();
    auto f = pantalla();
    v.dejarPendientes = false;
    f->btnAceptarClick();
    EXPECT_EQ(v.preguntas.size(), 1);
    EXPECT_TRUE(f->Cancelado);
    f->btnCancelarClick();
    EXPECT_EQ(f->result(), 2);
    EXPECT_EQ(lotes() + contabilizadas(), antes);
    EXPECT_EQ(stock(), 10);
    EXPECT_TRUE(servicios->lotes.empty());

    // Without open tickets nothing is asked.
    c().execute(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '2' WHERE ESTADO IN ('0','1')"));
    v.preguntas.clear();
    auto g = pantalla();
    g->btnAceptarClick();
    EXPECT_EQ(g->result(), 1);
    EXPECT_TRUE(v.preguntas.isEmpty());
}

// What the printouts could not do is told once the closing is done; a graphic
// desk sees the alert and then its closing report in a preview, and writes no file.
TEST_P(CerrarCaja, SalidasTrasElCierre) {
    const struct {
        const char* nombre;
        int modo;
        bool imprimir;
        std::vector<int> bajoMinimo;
        QStringList fallan;
        QStringList hechos;
        QString mensaje;  // "" none
    } casos[] = {
        {"texto, alerta y cierre", 0, true, {4, 7}, {}, {"alerta", "alerta-csv", "cierre 1/1/5 3", "cierre-csv"}, ""},
        {"sin imprimir", 0, false, {}, {}, {}, ""},
        {"fallan la alerta y el cierre",
         2,
         true,
         {4},
         {"alerta", "cierre"},
         {"alerta", "alerta-csv", "cierre 1/1/5 3", "cierre-csv"},
         "No se ha impreso alerta.\n\nNo se ha impreso cierre."},
        {"modo gráfico", 1, true, {4}, {}, {"alerta-vista", "cierre-vista 1/1/5 3"}, ""},
        {"modo gráfico, sin imprimir", 1, false, {}, {}, {}, ""},
        {"modo gráfico, falla el informe",
         1,
         true,
         {},
         {"cierre-vista"},
         {"cierre-vista 1/1/5 3"},
         "No se ha impreso cierre-vista."},
    };
    Ventanas v(ui);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        sembrar();
        c().execute(QStringLiteral("UPDATE PV_CAJAS SET MODO = :m"), {{QStringLiteral("m"), caso.modo}});
        auto f = pantalla();
        servicios->bajoMinimo = caso.bajoMinimo;
        servicios->fallan = caso.fallan;
        if (!caso.imprimir) f->btnImprimir->click();
        const size_t vistos = ui.shown().size();
        f->btnAceptarClick();
        EXPECT_EQ(f->result(), 1);
        EXPECT_EQ(servicios->hechos, caso.hechos);
        QStringList mensajes;
        for (size_t i = vistos; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == Shown::Kind::Message) mensajes << ui.shown()[i].text;
        EXPECT_EQ(mensajes, caso.mensaje.isEmpty() ? QStringList() : QStringList{caso.mensaje})
            << mensajes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(lotes(), QStringLiteral("1:6:0 | 2:9:1"));
    }
}

// The printouts themselves, the closing's file and stock left out.
class SoloImpresos : public ServiciosCierre {
public:
    void DescontarStock(Connection&, const CZULSQL&, const caja::LoteStock&) override {}
    void ExportarCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                        const TablaEstadistica&, const TablaEstadistica&) override {}
};

// On a text desk of any mode but the graphic one, the consult and the closing
// printouts have one state of the ticket summary a line.
TEST_P(CerrarCaja, ResumenUnEstadoPorLinea) {
    const QString impresora = dir.filePath(QStringLiteral("caja1.prn"));
    c().execute(QStringLiteral("UPDATE PV_CAJAS SET MODO = 2, NOMBRE_IMPRESORA = :p"), {{QStringLiteral("p"), impresora}});
    sql("INSERT INTO PV_FORMATO_TICKETS (ID_ESTABLECIMIENTO, ID_CAJA, ANCHO) VALUES (1, 1, 42)");
    Ventanas v(ui);
    const auto resumenImpreso = [&] {
        const QStringList lineas = soporte::decodificarEscPos(soporte::leerFichero(impresora), 42);
        const qsizetype desde = lineas.indexOf(QStringLiteral("| Cobrados         : 3|"));
        return desde < 0 ? lineas : lineas.mid(desde, 9);
    };
    const QStringList resumen{"| Cobrados         : 3|", "| Activos          : 1|", "| Pendientes       : 1|",
                              "| Impagados        : 1|", "| Invitaciones     : 1|", "| AutoConsumos     : 1|",
                              "| Créditos         : 1|", "| Cargo Habitación : 1|", "| Anulados         : 1|"};
    for (const int modo : {1, 0}) {
        SCOPED_TRACE(modo == 1 ? "consulta" : "cierre");
        auto f = std::make_unique<TfrmCerrarCaja>();
        f->Configurar(QStringLiteral("ana"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"),
                      QStringLiteral("3"), QStringLiteral("5"), modo);
        f->PonerServicios(std::make_unique<SoloImpresos>());
        f->CargarLote();
        QFile::remove(impresora);
        if (modo == 1) {
            f->btnImprimir->click();
            f->edtAceptar_VClick();
        } else {
            f->btnAceptarClick();
            EXPECT_EQ(f->result(), 1);
        }
        EXPECT_EQ(resumenImpreso(), resumen);
    }
}

// Consulting shows the same figures, writes nothing, prints the consult and asks
// for a withdrawal only of a user who may make one when the cash is above the limit.
TEST_P(CerrarCaja, Consulta) {
    const QString aviso = QStringLiteral(
        " ¡ Superado el limite de dinero (metálico) en caja !\n Sería recomendable realizar una retirada de efectivo\n\n "
        "¿ Desea realizar una retirada de dinero en metálico ?\n\n * Pulse SI si desea realizar una retirada de "
        "efectivo ahora\n * Pulse NO si lo quiere dejar para más adelante ");
    const struct {
        const char* nombre;
        bool control;
        double limite;
        const char* usuario;
        bool pregunta;
    } casos[] = {
        {"por encima del límite", true, 96.99, "3", true},
        {"en el límite", true, 97, "3", false},
        {"sin control de efectivo", false, 10, "3", false},
        {"un usuario sin derecho a retirar", true, 10, "4", false},
    };
    Ventanas v(ui);
    const QString antes = lotes() + contabilizadas();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        c().execute(QStringLiteral("UPDATE PV_CAJAS SET CONTROL_EFECTIVO = :c, LIMITE_EFECTIVO = :l"),
                    {{QStringLiteral("c"), caso.control ? si : QVariant(0)}, {QStringLiteral("l"), caso.limite}});
        if (caso.pregunta) ui.answer(Answer::No);
        const size_t vistos = ui.shown().size();
        auto f = pantalla(1, QString::fromLatin1(caso.usuario));
        int preguntas = 0;
        for (size_t i = vistos; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == Shown::Kind::YesNo) {
                ++preguntas;
                EXPECT_EQ(ui.shown()[i].text, aviso);
            }
        EXPECT_EQ(preguntas, caso.pregunta ? 1 : 0);
        EXPECT_EQ(f->lblTitulo->text(), QStringLiteral("  CONSULTA CAJA"));
        EXPECT_FALSE(f->btnRecuento->isEnabled());
        EXPECT_FALSE(f->Imprimir);
        EXPECT_TRUE(f->edtAceptar_V->isVisibleTo(f.get()));
        EXPECT_FALSE(f->btnAceptar->isVisibleTo(f.get()));
        f->btnAceptarClick();  // not a closing
        f->edtAceptar_VClick();
        EXPECT_EQ(f->result(), 2);
        EXPECT_TRUE(servicios->hechos.isEmpty());
    }
    // With the print toggle on: the consult's figures, added up.
    c().execute(QStringLiteral("UPDATE PV_CAJAS SET CONTROL_EFECTIVO = 0"));
    auto f = pantalla(1);
    f->btnImprimir->click();
    f->edtAceptar_VClick();
    EXPECT_EQ(servicios->hechos, QStringList{QStringLiteral("consulta")});
    const CifrasConsulta& k = servicios->consulta;
    EXPECT_EQ((QStringList{k.efectivo, k.tarjetas, k.vales, k.totalVentas, k.invitaciones, k.autoconsumo, k.impagados,
                           k.dotacionAdicional, k.retiradaAdicional, k.creditosConcedidos}),
              (QStringList{"52", "18,9", "12", "76,67", "9,9", "8", "8", "15,5", "30", "40,3"}));
    // The cash the drawer should hold, as "Saldo Caja" shows it: 100 at the opening, 52 taken, 15,50 put in, 30 out.
    EXPECT_EQ(f->edtCaja->text(), QStringLiteral("137,5 €"));
    EXPECT_EQ(k.efectivoEsperadoCentimos, 13750);
    EXPECT_EQ(k.descuadreCentimos, 0);
    EXPECT_EQ(f->result(), 2);

    // A graphic desk prints the consult report with the same figures; a printer other
    // than the desk's is told, and nothing goes to the text printer.
    c().execute(QStringLiteral("UPDATE PV_CAJAS SET MODO = 1"));
    auto g = pantalla(1);
    servicios->avisoImpresora = QStringLiteral("La impresora «Tickets» no está instalada; se imprime en la impresora "
                                               "predeterminada «PDF» (el informe de consulta del lote 5).");
    g->btnImprimir->click();
    const size_t vistos = ui.shown().size();
    g->edtAceptar_VClick();
    EXPECT_EQ(servicios->hechos, QStringList{QStringLiteral("consulta-grafica 1/1/5 3")});
    EXPECT_EQ(servicios->consulta.efectivo, QStringLiteral("52"));
    EXPECT_EQ(servicios->consulta.creditosConcedidos, QStringLiteral("40,3"));
    QStringList mensajes;
    for (size_t i = vistos; i < ui.shown().size(); ++i) mensajes << ui.shown()[i].text;
    EXPECT_EQ(mensajes, QStringList{servicios->avisoImpresora});
    EXPECT_EQ(g->result(), 2);
    EXPECT_EQ(lotes() + contabilizadas(), antes);
    EXPECT_EQ(stock(), 10);
}

TEST_P(CerrarCaja, AvisoDeNumeracion) {
    const struct {
        qint64 hasta, siguiente;
        const char* aviso;
    } casos[] = {
        {1000, 950, nullptr},
        {1000, 951, " Esta a punto de sobrepasar el número máximo de tickets. ( Quedan menos del 5% )\n\nEs "
                    "recomendable que seleccione otro rango de tickets para esta caja"},
        {1000, 1000, " Se ha llegado al número máximo de tickets en esta caja\n\tPor favor seleccione otro rango de "
                     "tickets"},
    };
    for (const auto& caso : casos) {
        c().execute(QStringLiteral("UPDATE PV_CAJAS SET NUM_HASTA = :h, NUM_SIGUIENTE = :s"),
                    {{QStringLiteral("h"), caso.hasta}, {QStringLiteral("s"), caso.siguiente}});
        const size_t vistos = ui.shown().size();
        pantalla();
        QStringList m;
        for (size_t i = vistos; i < ui.shown().size(); ++i)
            m << ui.shown()[i].title + QLatin1Char('|') + ui.shown()[i].text;
        EXPECT_EQ(m, caso.aviso ? QStringList{QStringLiteral(" Aviso numeración tickets |") + QString::fromUtf8(caso.aviso)}
                                : QStringList())
            << caso.siguiente;
    }
}

// Ids that are not whole numbers never reach a statement.
TEST_P(CerrarCaja, IdsNoNumericos) {
    EXPECT_THROW(caja::idsCierre(QStringLiteral("1"), QStringLiteral("1 OR 1=1"), QStringLiteral("5"), QString()),
                 DatabaseError);
    EXPECT_THROW(caja::idsCierre(QStringLiteral("1"), QStringLiteral("1"), QString(), QString()), DatabaseError);
    const caja::IdsCierre ids = caja::idsCierre(QStringLiteral(" 1"), QStringLiteral("1 "), QStringLiteral("5"),
                                                QStringLiteral("x"));
    EXPECT_EQ(ids.idCaja, 1);
    EXPECT_EQ(ids.idAlmacen, 0);
}

MVLT_EN_AMBOS_MOTORES(CerrarCaja);

}  // namespace
