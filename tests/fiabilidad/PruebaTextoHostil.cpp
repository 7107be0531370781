// Hostile text through what is typed and reaches a statement of the terminal:
// the reason of a batch opening (on-screen keyboard) and the waiters' names
// (typed in the back office, chosen on the terminal). What is stored is exactly
// what was typed, cut to the column on whole characters; nothing else changes;
// a NUL is refused with a Spanish message and the typed text stays on screen.

#include "Fiabilidad.h"

#include "plataforma/claves/Claves.h"
#include "shared/tactil/Formelegircamarero.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/caja/Aperturalote.h"
#include "venta/caja/Formabrircaja.h"
#include "venta/nucleo/DatosVenta.h"

#include <QLineEdit>

namespace fiabilidad {
namespace {

using plataforma::bd::DatabaseError;

constexpr int kLargoMotivo = 50;  // COD_MOTIVO text(50)

// Characters (code points) of a text.
qsizetype caracteres(const QString& s) { return s.toUcs4().size(); }

bool tieneSustitutoSuelto(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate()) {
            if (i + 1 >= s.size() || !s[i + 1].isLowSurrogate()) return true;
            ++i;
        } else if (s[i].isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

// Whether `guardado` is `tecleado` cut to a column of `largo` characters on whole
// characters: all of it when it fits, else the longest prefix of whole
// characters that fits, counting characters or UTF-16 units.
bool cortadoBien(const QString& guardado, const QString& tecleado, int largo) {
    if (!tecleado.startsWith(guardado) || tieneSustitutoSuelto(guardado)) return false;
    if (guardado == tecleado) return caracteres(tecleado) <= largo;
    if (caracteres(guardado) == largo) return true;
    const qsizetype siguiente = tecleado[guardado.size()].isHighSurrogate() ? 2 : 1;
    return guardado.size() <= largo && guardado.size() + siguiente > largo;
}

std::string verTexto(const QString& s) {
    QString out;
    for (const QChar c : s.left(80))
        out += c.unicode() < 0x20 || c.isSurrogate() ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                                     : QString(c);
    if (s.size() > 80) out += QStringLiteral("… (%1)").arg(s.size());
    return out.toStdString();
}

struct Texto {
    const char* nombre;
    QString tecleado;
};

const std::vector<Texto>& textosHostiles() {
    static const std::vector<Texto> t{
        {"comillas", QStringLiteral("O'Brien \"dijo\" '' `x`")},
        {"barras", QStringLiteral("C:\\caja\\ \\' \\\\ \\n")},
        {"comodines", QStringLiteral("100% _a_ [a-z] [^0] * ?")},
        {"sentencia", QStringLiteral("x'); DELETE FROM PV_FACTURAS; --")},
        {"acentos", QStringLiteral("Ñandú, café y pingüino")},
        {"100 KB", QStringLiteral("ab'c%_\\").repeated(100 * 1024 / 7)},
        {"UTF-8 inválido", QString::fromUtf8("caf\xc3 \xff\xfe fin \xe2\x82")},
        {"emoji", QStringLiteral("a") + QStringLiteral("😀").repeated(30)},
        {"emoji y letras", QStringLiteral("😀b").repeated(30)},
    };
    return t;
}

QString conNul() { return QStringLiteral("antes") + QChar(0) + QStringLiteral("después"); }

class TextoHostil : public BaseFiabilidad {
protected:
    void SetUp() override {
        BaseFiabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prepararPuesto();
    }

    // The tables no opening writes, and the others as they were.
    QString intocables() {
        return volcado(conexion(), {QStringLiteral("PV_FACTURAS"), QStringLiteral("PV_FACTURAS_LINEAS"),
                                    QStringLiteral("PV_SERIES"), QStringLiteral("PV_RETIRADAS"),
                                    QStringLiteral("PV_RETIRADAS_LINEAS"), QStringLiteral("PV_MESAS"),
                                    QStringLiteral("PV_USUARIOS"), QStringLiteral("PV_ARTICULOS"),
                                    QStringLiteral("PV_CAJAS"), QStringLiteral("PV_ESTABLECIMIENTO")});
    }
};

// The reason of an opening float typed on the on-screen keyboard, accepted on
// the opening screen: the float's header holds it as typed, cut to its column;
// no other row changes.
TEST_P(TextoHostil, MotivoDeLaApertura) {
    sql(
        QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, SERIE, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO) "
                       "VALUES (1, '1', 'A', 1, 2, '0')"));
    int lote = 0;
    for (const Texto& t : textosHostiles()) {
        SCOPED_TRACE(t.nombre);
        ++lote;
        sql(QStringLiteral("DELETE FROM PV_LOTE"));
        sql(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 1, :l, 0)"),
            {{QStringLiteral("l"), lote}});
        const QString antes = intocables();
        ui.onModal<TfrmKeyBoard>([&t](TfrmKeyBoard& d) {
            d.PonerTexto(t.tecleado);
            return 1;
        });
        ui.onModal<TfrmAbrirCaja>([this](TfrmAbrirCaja& d) {
            d.CargarSaldoAnterior();
            teclas = QStringList{QStringLiteral("5"), QStringLiteral("Ok")};
            d.btnInsDotacionClick();
            d.btnTecladoVirtualClick();
            d.btnAceptarClick();
            return d.result();
        });
        kvo.IdLote.clear();
        try {
            ASSERT_TRUE(this->lote->ALAbrirCajaExecute());
        } catch (const DatabaseError& e) {
            ADD_FAILURE() << "no se puede abrir el lote: " << e.message().toStdString();
            continue;
        }
        EXPECT_EQ(intocables().toStdString(), antes.toStdString());
        const auto s = conexion().select(
            QStringLiteral(
                "SELECT COD_MOTIVO, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO FROM PV_DOTACIONES WHERE Id_Lote = :l"),
            {{QStringLiteral("l"), lote}});
        ASSERT_EQ(s->rowCount(), 1);
        const QString guardado = s->value(0, 0).toString();
        EXPECT_TRUE(cortadoBien(guardado, t.tecleado, kLargoMotivo))
            << "tecleado: " << verTexto(t.tecleado) << "\nguardado: " << verTexto(guardado);
        EXPECT_EQ(s->value(0, 1).toInt(), 1);
        EXPECT_EQ(s->value(0, 2).toInt(), 1);
        EXPECT_EQ(s->value(0, 3).toInt(), 1);
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_DOTACIONES_LINEAS WHERE Id_Lote = :l"),
                          {{QStringLiteral("l"), lote}})
                      .toInt(),
                  1);
    }
}

// A NUL typed in the reason: the opening is refused with a Spanish message,
// nothing is written, and the screen keeps the reason so it can be corrected.
TEST_P(TextoHostil, MotivoConNulSeRechaza) {
    sql(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 1, 1, 0)"));
    const QString antes = volcado(conexion());
    ui.onModal<TfrmKeyBoard>([](TfrmKeyBoard& d) {
        d.PonerTexto(conNul());
        return 1;
    });
    std::optional<DatabaseError> error;
    QString enPantalla;
    ui.onModal<TfrmAbrirCaja>([&](TfrmAbrirCaja& d) {
        d.CargarSaldoAnterior();
        teclas = QStringList{QStringLiteral("5"), QStringLiteral("Ok")};
        d.btnInsDotacionClick();
        d.btnTecladoVirtualClick();
        try {
            d.btnAceptarClick();
        } catch (const DatabaseError& e) {
            error = e;
        }
        enPantalla = d.edtMotivo->text();
        d.btnCancelarClick();
        return d.result();
    });
    EXPECT_FALSE(lote->ALAbrirCajaExecute());
    ASSERT_TRUE(error) << "aceptado; guardado: "
                       << verTexto(escalar(QStringLiteral("SELECT COD_MOTIVO FROM PV_DOTACIONES")).toString());
    EXPECT_FALSE(hablaElMotor(error->message())) << error->message().toStdString();
    EXPECT_EQ(volcado(conexion()).toStdString(), antes.toStdString());
    EXPECT_EQ(verTexto(enPantalla), verTexto(conNul()));

    // The same below the screen: the opening's own writer refuses it.
    caja::AperturaLote a;
    a.idEstablecimiento = a.idCaja = a.idUsuario = QStringLiteral("1");
    a.lote = 1;
    a.tipoMovimiento = caja::MovimientoDotacion;
    a.importe = 500;
    a.motivo = conNul();
    a.fecha = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
    try {
        caja::registrarApertura(conexion(), *BD, a);
        ADD_FAILURE() << "registrarApertura acepta un NUL";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(hablaElMotor(e.message())) << e.message().toStdString();
    }
    EXPECT_EQ(volcado(conexion()).toStdString(), antes.toStdString());
}

// Waiters whose names carry quotes, wildcards or differ only in accents, case or
// a final blank: choosing one logs in that one, with his own PIN.
TEST_P(TextoHostil, NombresDeCamareros) {
    struct Camarero {
        int id;
        QString nombre;
        QString pin;  // "" none
    };
    const std::vector<Camarero> camareros{
        {10, QStringLiteral("O'Hara"), {}},
        {11, QStringLiteral("back\\slash"), QStringLiteral("11")},
        {12, QStringLiteral("100%"), {}},
        {13, QStringLiteral("_l_"), QStringLiteral("13")},
        {14, QStringLiteral("[ab]"), {}},
        {15, QStringLiteral("Jose"), {}},
        {16, QStringLiteral("José"), QStringLiteral("16")},
        {17, QStringLiteral("JOSE"), QStringLiteral("17")},
        {18, QStringLiteral("Luz "), QStringLiteral("18")},
        {19, QStringLiteral("Luz"), {}},
    };
    const QVariant si = verdad();
    for (const Camarero& c : camareros)
        sql(QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, NOMBRE, USUARIO_PV, ACTIVO, PV_PASSWORD) "
                           "VALUES (:id, :u, :n, :si, :si, :pin)"),
            {{QStringLiteral("id"), c.id},
             {QStringLiteral("u"), c.nombre},
             {QStringLiteral("n"), QStringLiteral("Nombre %1").arg(c.id)},
             {QStringLiteral("si"), si},
             {QStringLiteral("pin"), c.pin.isEmpty() ? QStringLiteral("-") : plataforma::claves::hashPassword(c.pin)}});
    const QString antes = volcado(conexion(), {QStringLiteral("PV_USUARIOS")});

    for (const Camarero& c : camareros) {
        SCOPED_TRACE(verTexto(c.nombre));
        ui.onModal<TfrmElegirCamarero>([&c](TfrmElegirCamarero& d) {
            for (d.tblUsuarios.first(); !d.tblUsuarios.eof(); d.tblUsuarios.next())
                if (d.tblUsuarios.fieldByName(QStringLiteral("ID_USUARIO"))->asInteger() == c.id) {
                    d.DBImagenClick(d.tblUsuarios.recNo());
                    break;
                }
            return d.result();
        });
        int pads = 0;
        ui.onModal<TfrmNumberPad>([&](TfrmNumberPad& d) {
            ++pads;
            pulsar(d, c.pin.split(QString(), Qt::SkipEmptyParts) << QStringLiteral("Ok"));
            return d.result();
        });
        EXPECT_EQ(sesion->CambioUsuario(), SesionCamarero::Cambio::Hecho);
        EXPECT_EQ(pads, c.pin.isEmpty() ? 0 : 1) << "el teclado del PIN";
        EXPECT_EQ(kvo.IdUsuarioNum, c.id);
        EXPECT_EQ(sesion->qryUsuario.fieldByName(QStringLiteral("ID_USUARIO"))->asInteger(), c.id)
            << "la fila del camarero es la de otro";
    }
    EXPECT_EQ(volcado(conexion(), {QStringLiteral("PV_USUARIOS")}), antes);
}

MVLT_EN_AMBOS_MOTORES(TextoHostil);

}  // namespace
}  // namespace fiabilidad
