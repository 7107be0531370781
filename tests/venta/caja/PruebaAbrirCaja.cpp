/*
 * Tests the cash-desk opening screen TfrmAbrirCaja and its helpers for amounts in cents. Teclados
 * answers the number pad and keyboard dialogs through ScriptedUi handlers fed from queues, and
 * message boxes are read back from the list of things shown. The database cases seed a fixed set
 * of batch, closing, float, withdrawal and ticket rows on both engines and drive the screen
 * through its buttons. They then check what Aceptar wrote to PV_ARQUEO, the float and withdrawal
 * tables, ticket states and batch rows. They also check that cancelling, or a failure half way,
 * writes nothing.
 */
#include "venta/caja/Formabrircaja.h"

#include "soporte/ModuloPrueba.h"
#include "soporte/Motores.h"
#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/caja/Aperturalote.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace {

using caja::Centimos;
using plataforma::bd::Connection;
using plataforma::bd::ConnectionParams;
using plataforma::bd::DatabaseError;
using plataforma::bd::EngineKind;
using plataforma::registro::RegistryKey;
using plataforma::ui::ScriptedUi;
using plataforma::ui::Shown;

// The text of the box shown when a withdrawal exceeds what the drawer holds. It is compared whole,
// after the box's title and a '|'.
const QString kExcede = QStringLiteral(
    "¡ Está intentando restar más dinero del que hay en la caja !\n\n Por favor. Introduzca otra cantidad");

// Answers the number pad by pressing its keys: the text typed then Ok, or Esc
// for nothing; and the keyboard with the text given.
class Teclados {
public:
    // Handlers are registered in the constructor, so a Teclados must exist before the form opens
    // any pad. Each handler answers from the front of its queue.
    explicit Teclados(ScriptedUi& ui) {
        ui.onModal<TfrmNumberPad>([this](TfrmNumberPad& pad) {
            // A pad nobody expected records a failure and is answered with Esc, so the test goes
            // on.
            EXPECT_FALSE(numeros.empty()) << "number pad not expected";
            const std::optional<QString> texto = numeros.empty() ? std::nullopt : numeros.front();
            if (!numeros.empty()) numeros.pop_front();
            if (!texto) {
                tecla(pad, QStringLiteral("Esc"))->click();
            } else {
                // The text is typed key by key, so the pad's own handling of each key decides what
                // it holds. A character with no key throws logic_error from tecla.
                for (const QChar c : *texto) tecla(pad, QString(c))->click();
                tecla(pad, QStringLiteral("Ok"))->click();
            }
            // Returns the pad's own result after the clicks, whatever Esc or Ok set it to.
            return pad.result();
        });
        ui.onModal<TfrmKeyBoard>([this](TfrmKeyBoard& teclado) {
            EXPECT_FALSE(textos.empty()) << "keyboard not expected";
            // A keyboard nobody expected returns 2 without any text; otherwise the text is put in
            // and 1 is returned.
            if (textos.empty()) return 2;
            teclado.PonerTexto(textos.front());
            textos.pop_front();
            return 1;
        });
    }

    // A nullopt entry presses Esc. The tests check that both queues are empty at the end of a
    // case, so every queued answer was used.
    std::deque<std::optional<QString>> numeros;
    std::deque<QString> textos;

private:
    // Finds a button by its caption; the first match wins.
    static QPushButton* tecla(QDialog& pad, const QString& texto) {
        for (QPushButton* b : pad.findChildren<QPushButton*>())
            if (b->text() == texto) return b;
        throw std::logic_error("no key " + texto.toStdString());
    }
};

// The message boxes shown since the first `desde` things shown, as "title|text".
QStringList mensajes(const ScriptedUi& ui, size_t desde) {
    // Only entries of kind Message count, from index desde on, so boxes shown by earlier cases are
    // ignored.
    QStringList m;
    for (size_t i = desde; i < ui.shown().size(); ++i)
        if (ui.shown()[i].kind == Shown::Kind::Message) m << ui.shown()[i].title + QStringLiteral("|") + ui.shown()[i].text;
    return m;
}

// ---- Amounts in cents ------------------------------------------------------------------------

TEST(AperturaLote, Centimos) {
    // The parsing table. Comma and point both act as the decimal separator, and amounts round to
    // the nearest cent (10.005 gives 1001, 10.0049 gives 1000). A missing integer part is allowed.
    // A lone point, empty text, an exponent or a trailing symbol gives no value.
    const struct {
        const char* texto;
        std::optional<Centimos> centimos;
    } textos[] = {
        {"25.5", 2550}, {"25,5", 2550}, {"10.005", 1001}, {"10.0049", 1000}, {".5", 50},  {"100.01", 10001},
        {"-3", -300},   {"0", 0},       {".", {}},        {"", {}},          {"1e3", {}}, {"12 €", {}},
    };
    for (const auto& t : textos) EXPECT_EQ(caja::centimosDeTexto(QString::fromUtf8(t.texto)), t.centimos) << t.texto;

    // Stored amounts are taken as the decimals they print as.
    EXPECT_EQ(caja::redondearCentimos(99.995), 10000);
    // 0.1 + 0.2 is slightly above 0.3 in binary and still gives 30 cents.
    EXPECT_EQ(caja::redondearCentimos(0.1 + 0.2), 30);
    EXPECT_EQ(caja::redondearCentimos(100.004), 10000);
    // Amounts print with a comma and no trailing zeros, so 12550 cents reads 125,5.
    EXPECT_EQ(caja::textoImporte(12550), QStringLiteral("125,5"));
    EXPECT_EQ(caja::textoImporte(0), QStringLiteral("0"));
}

// ---- The screen ------------------------------------------------------------------------------

TEST(AbrirCaja, PantallaYMovimientos) {
    ScriptedUi ui;
    Teclados teclados(ui);
    TfrmAbrirCaja f;
    // The second argument is the user id that openings record as 3; the fourth is the desk and the
    // fifth the batch, as UnFalloNoDejaNada varies them.
    f.Configurar(QStringLiteral("Ana"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"), 6);

    EXPECT_EQ(f.windowTitle(), QStringLiteral("Abrir Caja"));
    EXPECT_EQ(f.size(), QSize(685, 474));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("  APERTURA DE CAJA "));
    EXPECT_EQ(f.lblUsuario->text(), QStringLiteral("   Ana"));
    const QStringList botones = {f.btnAceptar->text(), f.btnInsDotacion->text(), f.btnRestarDotacion->text(),
                                 f.btnCancelar->text(), f.btnTecladoVirtual->text()};
    EXPECT_EQ(botones, (QStringList{QStringLiteral("  Aceptar"), QStringLiteral("   Dotación"),
                                    QStringLiteral("   Retirar"), QStringLiteral("   Cancelar"),
                                    QStringLiteral("   Teclado\r\n    Virtual")}));
    for (QPushButton* b : f.findChildren<QPushButton*>()) EXPECT_GE(b->height(), 64) << b->text().toStdString();

    // gris marks the edits not in use and blanco the one in use; at the start only the drawer edit
    // is white.
    const QColor gris(0xA0, 0xA0, 0xA4), blanco(Qt::white);
    const auto fondo = [](QLineEdit* e) { return e->palette().color(QPalette::Base); };
    // What is shown and enabled: añadidos, restados, observaciones, reason, keyboard; then the colours
    // of the drawer, float and withdrawal edits.
    const auto estado = [&] {
        return std::vector<bool>{!f.lblAnadidos->isHidden(), !f.lblRestados->isHidden(),
                                 !f.lblObservaciones->isHidden(), !f.edtMotivo->isHidden(),
                                 f.btnTecladoVirtual->isEnabled()};
    };
    const auto colores = [&] {
        return std::vector<QColor>{fondo(f.edtSaldoAnterior), fondo(f.edtDotacion), fondo(f.edtRestarDotacion)};
    };
    // At the start no extra label or reason is shown, the keyboard button is disabled and
    // TipoMovimiento is 0.
    EXPECT_EQ(estado(), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(colores(), (std::vector<QColor>{blanco, gris, gris}));
    EXPECT_EQ(f.TipoMovimiento, 0);

    // A reason typed before a float is chosen is cleared by choosing it.
    f.edtMotivo->setText(QStringLiteral("antes"));
    teclados.numeros = {QStringLiteral("5")};
    f.btnInsDotacion->click();
    EXPECT_EQ(estado(), (std::vector<bool>{true, false, true, true, true}));
    EXPECT_EQ(colores(), (std::vector<QColor>{gris, blanco, gris}));
    EXPECT_EQ(f.edtMotivo->text(), QString());
    EXPECT_EQ(f.TipoMovimiento, 1);

    // Switching to a withdrawal clears the float typed before and moves the white background to
    // the withdrawal edit; TipoMovimiento becomes 2.
    teclados.numeros = {QStringLiteral("2")};
    f.btnRestarDotacion->click();
    EXPECT_EQ(estado(), (std::vector<bool>{false, true, true, true, true}));
    EXPECT_EQ(colores(), (std::vector<QColor>{gris, gris, blanco}));
    EXPECT_EQ(f.TipoMovimiento, 2);
    EXPECT_EQ(f.edtDotacion->text(), QString());

    // Any close but Aceptar gives 2, and the pad and keyboard were freed.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), 2);
    f.accept();
    EXPECT_EQ(f.result(), 2);
    EXPECT_EQ(frmNumberPad, nullptr);
    EXPECT_TRUE(teclados.numeros.empty());
}

// ---- Opening on both engines -----------------------------------------------------------------

class AbrirCajaMotores : public soporte::PruebaModulo {
protected:
    // The module fixture opens the database. If it was skipped or failed fatally, nothing is
    // seeded.
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // User 3 exists so the rows that record the opening user (Usuario_Apertura, ID_USUARIO)
        // refer to a real user.
        c().execute(QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO) VALUES (3, 'ana')"));
    }

    Connection& c() { return modulo->ADOConexion; }

    // The rows every case starts from: establishment 1, desk 1 closed batches 3 and
    // 4 and the open batch 5, its batch row on 6 not active; other desks' closings
    // and batch rows; a float and a withdrawal header left by an earlier batch 6;
    // tickets in every state. A first batch: the desk has no closing and no batch row.
    void sembrar(bool sinCierres) {
        // Clears every table the cases write, so the cases of one test can reseed inside a loop.
        for (const char* t : {"PV_ARQUEO", "PV_DOTACIONES", "PV_DOTACIONES_LINEAS", "PV_RETIRADAS",
                              "PV_RETIRADAS_LINEAS", "PV_FACTURAS", "PV_LOTE"})
            c().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        // Activo gets the connection's trueValue() when active and 0 otherwise.
        const auto lote = [&](int est, int caja, int numero, bool activo) {
            c().execute(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES "
                                       "(:e, :c, :n, :a)"),
                        {{QStringLiteral("e"), est},
                         {QStringLiteral("c"), caja},
                         {QStringLiteral("n"), numero},
                         {QStringLiteral("a"), activo ? c().trueValue() : 0}});
        };
        // Desk 1 of establishment 1 gets batch row 6, inactive, only when it has closings. A first
        // batch starts with no batch row at all.
        if (!sinCierres) lote(1, 1, 6, false);
        lote(1, 2, 10, false);
        lote(2, 1, 9, true);
        const auto arqueo = [&](int est, int caja, int lote, bool cerrado, double fin) {
            c().execute(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado, "
                                       "Caja_Fin) VALUES (:e, :c, :l, :cerrado, :fin)"),
                        {{QStringLiteral("e"), est},
                         {QStringLiteral("c"), caja},
                         {QStringLiteral("l"), lote},
                         {QStringLiteral("cerrado"), cerrado ? c().trueValue() : 0},
                         {QStringLiteral("fin"), fin}});
        };
        if (!sinCierres) {
            arqueo(1, 1, 3, true, 40);
            // Batch 4 closed at 99.995, which the opening takes as 100 for the previous balance.
            // The open batch 5, with 7, is not the last closed one and must not be used.
            arqueo(1, 1, 4, true, 99.995);
            arqueo(1, 1, 5, false, 7);
        }
        // These closings of other desks and establishments, with larger amounts, must not be
        // picked up.
        arqueo(1, 2, 9, true, 500);
        arqueo(2, 1, 8, true, 300);
        // Both the float and the withdrawal tables already hold a header for batch 6, so the new
        // header is told apart by its id.
        for (const QString& t : {kDotaciones, kRetiradas}) {
            c().execute(QStringLiteral("INSERT INTO %1 (ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, COD_MOTIVO, Id_Lote) "
                                       "VALUES (1, 1, 3, 'antiguo', 6)")
                            .arg(t));
            idAntiguo[t] = c().lastInsertId();
        }
        const auto factura = [&](int id, int est, int caja, const char* estado, int lote) {
            c().execute(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO, "
                                       "IDLOTE) VALUES (:id, :e, :c, :estado, :l)"),
                        {{QStringLiteral("id"), id},
                         {QStringLiteral("e"), est},
                         {QStringLiteral("c"), caja},
                         {QStringLiteral("estado"), QString::fromLatin1(estado)},
                         {QStringLiteral("l"), lote}});
        };
        // Tickets 1 and 2 belong to desk 1 of establishment 1 and are in state '0' (batches 5 and
        // 2). Tickets 3 and 6 have other states, and 4 and 5 belong to other desks. The states
        // read 002001 after seeding.
        factura(1, 1, 1, "0", 5);
        factura(2, 1, 1, "0", 2);
        factura(3, 1, 1, "2", 5);
        factura(4, 1, 2, "0", 9);
        factura(5, 2, 1, "0", 8);
        factura(6, 1, 1, "1", 4);
    }

    // Ticket states concatenated in id order, for example 002001 after seeding.
    QString estados() {
        auto filas = c().select(QStringLiteral("SELECT ESTADO FROM PV_FACTURAS ORDER BY ID_FACTURA"));
        QString s;
        for (int i = 0; i < filas->rowCount(); ++i) s += filas->value(i, 0).toString();
        return s;
    }
    // Every batch row, "establishment:desk:batch:active" with active 0 or 1.
    QString lotes() {
        // Ordered only by establishment and desk, which is enough because the seed gives each desk
        // at most one row.
        auto filas = c().select(QStringLiteral("SELECT Id_Establecimiento, Id_Caja, Id_Lote, Activo FROM PV_LOTE "
                                               "ORDER BY Id_Establecimiento, Id_Caja"));
        QStringList l;
        for (int i = 0; i < filas->rowCount(); ++i)
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(filas->value(i, 0).toInt())
                     .arg(filas->value(i, 1).toInt())
                     .arg(filas->value(i, 2).toInt())
                     .arg(filas->value(i, 3).toInt() != 0 ? 1 : 0);
        return l.join(QLatin1Char(' '));
    }
    // The table name is always one the test itself passes.
    int cuenta(const QString& tabla) {
        return c().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
    }
    // Turns a stored amount into cents, rounded to the nearest, so 125.5 gives 12550 even if the
    // double is slightly off.
    static Centimos centimos(const QVariant& v) { return std::llround(v.toDouble() * 100); }

    // Created with the fixture, so its handlers are on ui before any form opens.
    Teclados teclados{ui};
    const QString kDotaciones = QStringLiteral("PV_DOTACIONES"), kRetiradas = QStringLiteral("PV_RETIRADAS");
    QHash<QString, long long> idAntiguo;  // of the header left by the earlier batch 6
    // The ticket states and batch rows right after sembrar(false), for the cases where nothing
    // should change.
    const QString kSinCambios = QStringLiteral("002001");
    const QString kLotesSinCambios = QStringLiteral("1:1:6:0 1:2:10:0 2:1:9:1");
};

// One button press in a case, with the answer queued for the dialog it opens.
struct Paso {
    char boton;                    // 'D' Dotación, 'R' Retirar, 'T' Teclado Virtual
    std::optional<QString> texto;  // typed on the pad or keyboard; nothing: Esc on the pad
};

struct CasoApertura {
    const char* nombre;
    bool primerLote;
    std::vector<Paso> pasos;
    // The expected texts of the previous-balance label, then the drawer, float and withdrawal
    // edits after the steps.
    QString anterior, enCaja, anadido, restado;  // shown
    bool mensaje;
    // The expected cents in Caja_Inicio, Importe_Retirado_Abrir and Importe_Insertado_Abrir.
    Centimos inicio, retirado, insertado;  // PV_ARQUEO
    const char* movimiento;                // the header and line written, or null
    Centimos importe;
    QString motivo;
};

TEST_P(AbrirCajaMotores, Aceptar) {
    const auto t = [](const char* s) { return std::optional<QString>(QString::fromUtf8(s)); };
    // In the third case, the previous balance of 100 plus a float of 25.5 gives 125,5 in the
    // drawer and 12550 in Caja_Inicio, and the keyboard step sets the reason stored as COD_MOTIVO.
    // In 'dotación 50 y luego retirada 20' the withdrawal replaces the float, so 100 - 20 = 80 and
    // only a withdrawal is written. 'retirada de más' asks for 100.01 of 100, which shows kExcede
    // and keeps nothing.
    const CasoApertura casos[] = {
        {"primer lote sin importe", true, {}, "0", "0", "", "", false, 0, 0, 0, nullptr, 0, ""},
        {"sin importe", false, {}, "100", "100", "", "", false, 10000, 0, 0, nullptr, 0, ""},
        {"dotación 25.5 y el motivo después",
         false,
         {{'D', t("25.5")}, {'T', t("Cambio d'Ana")}},
         "100", "125,5", "25.5", "", false, 12550, 0, 2550, "PV_DOTACIONES", 2550, "Cambio d'Ana"},
        {"retirada de todo", false, {{'R', t("100")}}, "100", "0", "", "100", false, 0, 10000, 0, "PV_RETIRADAS",
         10000, ""},
        {"retirada de más", false, {{'R', t("100.01")}}, "100", "100", "", "0", true, 10000, 0, 0, nullptr, 0, ""},
        {"dotación 50 y luego retirada 20", false, {{'D', t("50")}, {'R', t("20")}}, "100", "80", "", "20", false,
         8000, 2000, 0, "PV_RETIRADAS", 2000, ""},
        {"retirada y dotación con Esc", false, {{'R', t("30")}, {'D', std::nullopt}}, "100", "100", "", "", false,
         10000, 0, 0, nullptr, 0, ""},
        {"dotación y otra vez dotación con Esc", false, {{'D', t("40")}, {'D', std::nullopt}}, "100", "140", "40", "",
         false, 14000, 0, 4000, "PV_DOTACIONES", 4000, ""},
        {"dotación 0", false, {{'D', t("0")}}, "100", "100", "0", "", false, 10000, 0, 0, nullptr, 0, ""},
        {"dotación con milésimas", false, {{'D', t("10.005")}}, "100", "110,01", "10.005", "", false, 11001, 0, 1001,
         "PV_DOTACIONES", 1001, ""},
    };
    for (const CasoApertura& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Reseeded for each case; first-batch cases get no closings or batch row for desk 1.
        sembrar(caso.primerLote);
        // Messages are counted only from this point, since ui keeps everything that earlier cases
        // showed.
        const size_t vistos = ui.shown().size();
        TfrmAbrirCaja f;
        f.Configurar(QStringLiteral("Ana"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"), 6);
        f.show();
        EXPECT_EQ(f.lblSaldo->text(), QStringLiteral("   Saldo en caja anterior : ") + caso.anterior + QStringLiteral(" € "));
        EXPECT_EQ(f.edtSaldoAnterior->text(), caso.anterior);
        for (const Paso& paso : caso.pasos) {
            if (paso.boton == 'T') {
                teclados.textos.push_back(*paso.texto);
                f.btnTecladoVirtual->click();
            } else {
                // A nullopt step answers the pad with Esc.
                teclados.numeros.push_back(paso.texto);
                (paso.boton == 'D' ? f.btnInsDotacion : f.btnRestarDotacion)->click();
            }
        }
        EXPECT_EQ(f.edtSaldoAnterior->text(), caso.enCaja);
        EXPECT_EQ(f.edtDotacion->text(), caso.anadido);
        EXPECT_EQ(f.edtRestarDotacion->text(), caso.restado);
        EXPECT_EQ(mensajes(ui, vistos), caso.mensaje ? QStringList{QStringLiteral(" Error |") + kExcede} : QStringList());

        // Fecha_Apertura must fall between these two OLE dates, taken just before and after the
        // click.
        const double antes = plataforma::texto::toOleDate(QDateTime::currentDateTime());
        f.btnAceptarClick();
        const double despues = plataforma::texto::toOleDate(QDateTime::currentDateTime());
        EXPECT_EQ(f.result(), 1);
        // Once accepted, Lote() gives the batch passed to Configurar; after a cancel or failure it
        // stays empty.
        EXPECT_EQ(f.Lote(), QStringLiteral("6"));
        EXPECT_FALSE(f.Cancelado);

        auto a = c().select(QStringLiteral(
            "SELECT Contabilizado, Caja_Inicio, Usuario_Apertura, Fecha_Apertura, Importe_Retirado_Abrir, "
            "Importe_Insertado_Abrir FROM PV_ARQUEO WHERE Id_Establecimiento = 1 AND Id_Caja = 1 AND Id_Lote = 6"));
        ASSERT_EQ(a->rowCount(), 1);
        EXPECT_EQ(a->value(0, 0).toInt(), 0);
        EXPECT_EQ(centimos(a->value(0, 1)), caso.inicio);
        EXPECT_EQ(a->value(0, 2).toInt(), 3);
        const double fecha = a->value(0, 3).toDouble();
        // Allows 1e-6 of a day of slack for rounding of the stored date.
        EXPECT_TRUE(fecha >= antes - 1e-6 && fecha <= despues + 1e-6) << fecha;
        EXPECT_EQ(centimos(a->value(0, 4)), caso.retirado);
        EXPECT_EQ(centimos(a->value(0, 5)), caso.insertado);
        // Seeding leaves 5 closings, or 2 for a first batch, and the opening adds one row.
        EXPECT_EQ(cuenta(QStringLiteral("PV_ARQUEO")), caso.primerLote ? 3 : 6);

        // Beside the header left by the earlier batch 6: the new one, with its line.
        for (const QString& tabla : {kDotaciones, kRetiradas}) {
            SCOPED_TRACE(tabla.toStdString());
            const bool escrita = caso.movimiento && tabla == QString::fromLatin1(caso.movimiento);
            const QString id = tabla == kDotaciones ? QStringLiteral("ID_DOTACION") : QStringLiteral("ID_RETIRADA");
            EXPECT_EQ(cuenta(tabla), escrita ? 2 : 1);
            EXPECT_EQ(cuenta(tabla + QStringLiteral("_LINEAS")), escrita ? 1 : 0);
            if (!escrita) continue;
            // The new header is the one whose id differs from the seeded one. Its FECHA must equal
            // the closing's opening date exactly.
            auto cab = c().select(QStringLiteral("SELECT %1, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, FECHA, "
                                                 "CONTABILIZADA, COD_MOTIVO, Id_Lote FROM %2 WHERE %1 <> :antiguo")
                                      .arg(id, tabla),
                                  {{QStringLiteral("antiguo"), idAntiguo[tabla]}});
            ASSERT_EQ(cab->rowCount(), 1);
            const QVariant nueva = cab->value(0, 0);
            EXPECT_EQ(cab->value(0, 1).toInt(), 1);
            EXPECT_EQ(cab->value(0, 2).toInt(), 1);
            EXPECT_EQ(cab->value(0, 3).toInt(), 3);
            EXPECT_EQ(cab->value(0, 4).toDouble(), fecha);
            // CONTABILIZADA holds the connection's true value.
            EXPECT_EQ(cab->value(0, 5).toInt(), c().trueValue());
            EXPECT_EQ(cab->value(0, 6).toString(), caso.motivo);
            EXPECT_EQ(cab->value(0, 7).toInt(), 6);
            auto lin = c().select(QStringLiteral("SELECT %1, ID_FORMAPAGO, IMPORTE, Id_Lote, Id_Establecimiento, "
                                                 "Id_Caja FROM %2_LINEAS")
                                      .arg(id, tabla));
            ASSERT_EQ(lin->rowCount(), 1);
            // The line points to the new header's id.
            EXPECT_EQ(lin->value(0, 0).toLongLong(), nueva.toLongLong());
            EXPECT_EQ(lin->value(0, 1).toInt(), 1);
            EXPECT_EQ(centimos(lin->value(0, 2)), caso.importe);
            EXPECT_EQ(lin->value(0, 3).toInt(), 6);
            EXPECT_EQ(lin->value(0, 4).toInt(), 1);
            EXPECT_EQ(lin->value(0, 5).toInt(), 1);
        }
        // Every ticket of the desk left in state '0' is pending now; other desks' stay.
        EXPECT_EQ(estados(), QStringLiteral("112001"));
        // The batch is the desk's open one, in a row of its own for a new desk.
        EXPECT_EQ(lotes(), QStringLiteral("1:1:6:1 1:2:10:0 2:1:9:1"));
        EXPECT_TRUE(teclados.numeros.empty());
        EXPECT_TRUE(teclados.textos.empty());
    }
}

// A float or withdrawal typed beyond what an amount holds is refused in the back
// office's words, as if nothing had been typed: the drawer, the boxes and what the
// opening writes are those of before it. What fits is taken as ever.
TEST_P(AbrirCajaMotores, ImporteFueraDeRango) {
    // The range message, with the field's caption filled in, for example «Dotación».
    const QString kFuera = QStringLiteral("El campo «%1» admite de -9.999.999,99 € a 9.999.999,99 €.");
    const auto t = [](const char* s) { return std::optional<QString>(QString::fromUtf8(s)); };
    // In 'dotación de 40, luego una fuera' the refused second float leaves the first one, 40, in
    // place. A refused withdrawal after a float leaves neither of them. At exactly 9.999.999,99
    // the float is accepted and the drawer shows 10000099,99.
    const struct {
        const char* nombre;
        std::vector<Paso> pasos;
        QString enCaja, anadido, restado, mensaje;
        Centimos inicio, insertado;
        const char* movimiento;
    } casos[] = {
        {"dotación de 99.999.999.999", {{'D', t("99999999999")}}, "100", "", "", kFuera.arg(u"Dotación"), 10000, 0,
         nullptr},
        {"dotación de 10.000.000", {{'D', t("10000000")}}, "100", "", "", kFuera.arg(u"Dotación"), 10000, 0, nullptr},
        {"dotación de 40, luego una fuera", {{'D', t("40")}, {'D', t("10000000")}}, "140", "40", "",
         kFuera.arg(u"Dotación"), 14000, 4000, "PV_DOTACIONES"},
        {"dotación de 40, luego una retirada fuera", {{'D', t("40")}, {'R', t("10000000")}}, "100", "", "",
         kFuera.arg(u"Retirar"), 10000, 0, nullptr},
        {"dotación de 9.999.999,99", {{'D', t("9999999.99")}}, "10000099,99", "9999999.99", "", QString(),
         1000009999, 999999999, "PV_DOTACIONES"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        sembrar(false);
        const size_t vistos = ui.shown().size();
        TfrmAbrirCaja f;
        f.Configurar(QStringLiteral("Ana"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"), 6);
        f.show();
        for (const Paso& paso : caso.pasos) {
            teclados.numeros.push_back(paso.texto);
            // The click runs inside runShowingErrors, so an error it raises is shown as a message
            // box, as the programs show it, instead of failing the test.
            plataforma::ui::runShowingErrors(
                [&] { (paso.boton == 'D' ? f.btnInsDotacion : f.btnRestarDotacion)->click(); });
        }
        EXPECT_EQ(f.edtSaldoAnterior->text(), caso.enCaja);
        EXPECT_EQ(f.edtDotacion->text(), caso.anadido);
        EXPECT_EQ(f.edtRestarDotacion->text(), caso.restado);
        QStringList textos = mensajes(ui, vistos);
        for (QString& m : textos) m = m.section(QLatin1Char('|'), 1);  // the error box's title is the program's
        EXPECT_EQ(textos, caso.mensaje.isEmpty() ? QStringList() : QStringList{caso.mensaje});
        EXPECT_TRUE(teclados.numeros.empty());

        f.btnAceptarClick();
        EXPECT_EQ(f.result(), 1);
        auto a = c().select(QStringLiteral("SELECT Caja_Inicio, Importe_Insertado_Abrir, Importe_Retirado_Abrir FROM "
                                           "PV_ARQUEO WHERE Id_Establecimiento = 1 AND Id_Caja = 1 AND Id_Lote = 6"));
        ASSERT_EQ(a->rowCount(), 1);
        EXPECT_EQ(centimos(a->value(0, 0)), caso.inicio);
        EXPECT_EQ(centimos(a->value(0, 1)), caso.insertado);
        // No case withdraws, so Importe_Retirado_Abrir stays 0 throughout.
        EXPECT_EQ(centimos(a->value(0, 2)), 0);
        for (const QString& tabla : {kDotaciones, kRetiradas}) {
            const bool escrita = caso.movimiento && tabla == QString::fromLatin1(caso.movimiento);
            EXPECT_EQ(cuenta(tabla + QStringLiteral("_LINEAS")), escrita ? 1 : 0) << tabla.toStdString();
        }
    }
}

TEST_P(AbrirCajaMotores, CancelarNoEscribeNada) {
    // Seeded once only, so the second pass also shows that the first one wrote nothing.
    sembrar(false);
    // Tries both ways of closing without accepting; only the Cancelar button sets Cancelado.
    for (const bool conBoton : {true, false}) {
        SCOPED_TRACE(conBoton ? "Cancelar" : "Esc");
        TfrmAbrirCaja f;
        f.Configurar(QStringLiteral("Ana"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"), 6);
        f.show();
        teclados.numeros = {QStringLiteral("25.5")};
        f.btnInsDotacion->click();
        if (conBoton)
            f.btnCancelar->click();
        else
            QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(f.result(), 2);
        EXPECT_EQ(f.Cancelado, conBoton);
        EXPECT_EQ(f.Lote(), QString());
        // These are the counts of sembrar(false): 5 closings, one float header and no float line,
        // even though a float was typed.
        EXPECT_EQ(cuenta(QStringLiteral("PV_ARQUEO")), 5);
        EXPECT_EQ(cuenta(QStringLiteral("PV_DOTACIONES")) + cuenta(QStringLiteral("PV_DOTACIONES_LINEAS")), 1);
        EXPECT_EQ(estados(), kSinCambios);
        EXPECT_EQ(lotes(), kLotesSinCambios);
    }
}

// An opening that fails half way leaves nothing behind and the screen open.
TEST_P(AbrirCajaMotores, UnFalloNoDejaNada) {
    const struct {
        const char* nombre;
        int lote;
        bool lineaQueChoca;       // a float line already holding the id the new header gets
        const char* fallaLote;    // the write of the batch row that fails: "UPDATE" or "INSERT"
        // The desk text given to Configurar; only the last case overrides it.
        const char* caja = "1";
    } casos[] = {
        {"el lote ya tiene arqueo", 5, false, nullptr},
        {"falla la línea de la dotación", 6, true, nullptr},
        {"falla la escritura del lote", 6, false, "UPDATE"},
        {"falla el alta del lote de una caja sin él", 6, false, "INSERT"},
        {"la caja no es un número", 6, false, nullptr, "1 OR 1=1"},
    };
    // Each engine needs its own trigger syntax to make a statement fail.
    const bool mariadb = motor() == EngineKind::MariaDB;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        sembrar(false);
        QString lotesAntes = kLotesSinCambios;
        // Adds a float line that already uses the id the new header will get, so writing the new
        // line fails after the header was written.
        if (caso.lineaQueChoca)
            c().execute(QStringLiteral("INSERT INTO PV_DOTACIONES_LINEAS (ID_DOTACION, ID_FORMAPAGO, IMPORTE) "
                                       "VALUES (:id, 1, 3)"),
                        {{QStringLiteral("id"), idAntiguo[kDotaciones] + 1}});
        if (caso.fallaLote) {
            if (QLatin1String(caso.fallaLote) == QLatin1String("INSERT")) {
                // Without a batch row for desk 1, the opening must insert one, and that is the
                // statement the trigger makes fail.
                c().execute(QStringLiteral("DELETE FROM PV_LOTE WHERE Id_Establecimiento = 1 AND Id_Caja = 1"));
                lotesAntes = QStringLiteral("1:2:10:0 2:1:9:1");
            }
            // The disk, the server or the connection fails on that statement.
            c().execute(QStringLiteral("CREATE TRIGGER falla_lote BEFORE %1 ON PV_LOTE ")
                                .arg(QLatin1String(caso.fallaLote)) +
                        (mariadb ? QStringLiteral("FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'fallo'")
                                 : QStringLiteral("BEGIN SELECT RAISE(ABORT, 'fallo'); END")));
        }
        TfrmAbrirCaja f;
        // Batch 5 already has a closing row for desk 1, which is what the first case relies on to
        // make the opening fail.
        f.Configurar(QStringLiteral("Ana"), QStringLiteral("3"), QStringLiteral("1"), QString::fromLatin1(caso.caja),
                     caso.lote);
        f.show();
        teclados.numeros = {QStringLiteral("25.5")};
        f.btnInsDotacion->click();
        // Called directly rather than through a click, so the DatabaseError reaches the test.
        EXPECT_THROW(f.btnAceptarClick(), DatabaseError);
        // The trigger is dropped before the checks, so neither the queries below nor later cases
        // run into it.
        c().execute(QStringLiteral("DROP TRIGGER IF EXISTS falla_lote"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Lote(), QString());
        EXPECT_EQ(cuenta(QStringLiteral("PV_ARQUEO")), 5);
        // Batch 5's closing row still holds 7.
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT Caja_Fin FROM PV_ARQUEO WHERE Id_Caja = 1 AND Id_Lote = 5"))
                      .toDouble(),
                  7);
        EXPECT_EQ(cuenta(QStringLiteral("PV_DOTACIONES")), 1);
        EXPECT_EQ(cuenta(QStringLiteral("PV_DOTACIONES_LINEAS")), caso.lineaQueChoca ? 1 : 0);
        EXPECT_EQ(estados(), kSinCambios);
        EXPECT_EQ(lotes(), lotesAntes);
        // No transaction may be left open on the shared connection after the failure.
        EXPECT_FALSE(c().inTransaction());
    }
}

// Instantiates the suite for SQLCipher and MariaDB, each instance named after its engine.
MVLT_EN_AMBOS_MOTORES(AbrirCajaMotores);

}  // namespace
