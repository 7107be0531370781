#include "plataforma/bd/BaseDataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBFecha.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/Dialogos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDateTimeEdit>
#include <QTest>
#include <QTextCursor>

namespace {

using namespace plataforma::bd;
using namespace plataforma::ui;

// The dataset fixture's tables, plus pictures in a blob column; FAMILIAS open
// in a Table ordered by CODIGO with a DataSource on it.
class ControlesDatos : public prueba_bd::BaseDataset {
protected:
    void SetUp() override {
        prueba_bd::BaseDataset::SetUp();
        if (IsSkipped()) return;
        esquema.agregar(QStringLiteral("FOTOS"), {{QStringLiteral("ID_FOTO")}, QStringLiteral("ID_FOTO"), {}, {}});
        ejecutar(QStringLiteral("CREATE TABLE FOTOS (ID_FOTO %1, ORDEN INT, FOTO %2)")
                     .arg(autonumerico(), motor() == EngineKind::SQLCipher ? QStringLiteral("BLOB")
                                                                           : QStringLiteral("LONGBLOB")));
        familias({{1, "Bebidas", true, 1}, {2, "Postres", false, 2}, {3, "Cafés", true, 3}});
        tabla.setConnection(&con);
        tabla.setTableName(QStringLiteral("FAMILIAS"));
        tabla.setIndexFieldNames(QStringLiteral("CODIGO"));
        tabla.open();
    }

    QVariant deFamilia(const QString& columna, int codigo) {
        return valor(QStringLiteral("SELECT %1 FROM FAMILIAS WHERE CODIGO = :c").arg(columna),
                     {{QStringLiteral("c"), codigo}});
    }
    int idFamilia(int codigo) { return deFamilia(QStringLiteral("ID_FAMILIA"), codigo).toInt(); }

    Table tabla;
    DataSource fuente{&tabla};
};

TEST_P(ControlesDatos, DBEditSigueAlCursorYSeApagaCerrado) {
    DBEdit nombre;
    nombre.setDataSource(&fuente);
    nombre.setFieldName(QStringLiteral("NOMBRE"));
    EXPECT_EQ(nombre.text(), QStringLiteral("Bebidas"));
    EXPECT_TRUE(nombre.isEnabled());
    tabla.next();
    EXPECT_EQ(nombre.text(), QStringLiteral("Postres"));
    tabla.last();
    EXPECT_EQ(nombre.text(), QStringLiteral("Cafés"));

    tabla.close();
    EXPECT_EQ(nombre.text(), QString());
    EXPECT_FALSE(nombre.isEnabled());
    tabla.open();
    EXPECT_EQ(nombre.text(), QStringLiteral("Bebidas"));
    EXPECT_TRUE(nombre.isEnabled());

    // A field the dataset does not have shows nothing.
    nombre.setFieldName(QStringLiteral("NO_EXISTE"));
    EXPECT_EQ(nombre.text(), QString());
    EXPECT_FALSE(nombre.isEnabled());
}

// A calculated field shown by a control follows the fields it is computed from.
TEST_P(ControlesDatos, UnCampoCalculadoSigueALosCamposDeLosQueSale) {
    tabla.close();
    tabla.addCalculatedField(QStringLiteral("DOBLE"), ColumnType::Float);
    tabla.onCalcFields = [](Dataset& d) {
        d.fieldByName(QStringLiteral("DOBLE"))->setAsFloat(d.fieldByName(QStringLiteral("ORDEN"))->asInteger() * 2);
    };
    tabla.open();
    DBText doble;
    doble.setDataSource(&fuente);
    doble.setFieldName(QStringLiteral("DOBLE"));
    EXPECT_EQ(doble.text(), QStringLiteral("2"));
    tabla.edit();
    tabla.fieldByName(QStringLiteral("ORDEN"))->setAsInteger(7);
    EXPECT_EQ(doble.text(), QStringLiteral("14"));
}

TEST_P(ControlesDatos, DBEditConFormatoSinFocoYCrudoConFoco) {
    ejecutar(QStringLiteral("UPDATE FAMILIAS SET PRECIO = 2.5"));
    tabla.refresh();
    tabla.fieldByName(QStringLiteral("PRECIO"))->setDisplayFormat(QStringLiteral("#,##0.00 €"));
    QWidget ventana;
    auto* precio = new DBEdit(&ventana);
    auto* otro = new QLineEdit(&ventana);
    precio->setDataSource(&fuente);
    precio->setFieldName(QStringLiteral("PRECIO"));
    EXPECT_EQ(precio->text(), QStringLiteral("2,50 €"));

    ventana.show();
    QApplication::setActiveWindow(&ventana);
    precio->setFocus();
    ASSERT_TRUE(precio->hasFocus());
    EXPECT_EQ(precio->text(), QStringLiteral("2,5"));
    otro->setFocus();
    EXPECT_EQ(precio->text(), QStringLiteral("2,50 €"));
}

TEST_P(ControlesDatos, DBEditAlEscribirEditaYPostGuarda) {
    DBEdit nombre;
    nombre.setDataSource(&fuente);
    nombre.setFieldName(QStringLiteral("NOMBRE"));
    DBText eco;  // another control on the same field follows the typing
    eco.setDataSource(&fuente);
    eco.setFieldName(QStringLiteral("NOMBRE"));

    QTest::keyClick(&nombre, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&nombre, QStringLiteral("Refrescos"));
    EXPECT_EQ(tabla.state(), DatasetState::Edit);
    EXPECT_EQ(nombre.text(), QStringLiteral("Refrescos"));
    EXPECT_EQ(eco.text(), QStringLiteral("Refrescos"));
    tabla.post();
    EXPECT_EQ(deFamilia(QStringLiteral("NOMBRE"), 1).toString(), QStringLiteral("Refrescos"));

    // Cancel shows the stored value again.
    QTest::keyClicks(&nombre, QStringLiteral(" helados"));
    EXPECT_EQ(tabla.state(), DatasetState::Edit);
    tabla.cancel();
    EXPECT_EQ(nombre.text(), QStringLiteral("Refrescos"));

    // A read-only edit leaves the dataset alone.
    nombre.setReadOnly(true);
    QTest::keyClicks(&nombre, QStringLiteral("x"));
    EXPECT_EQ(tabla.state(), DatasetState::Browse);
}

TEST_P(ControlesDatos, DBEditNumericoEscribeAlSerNumeroYAvisaAlAcabarSiNoLoEs) {
    DBEdit orden;
    orden.setDataSource(&fuente);
    orden.setFieldName(QStringLiteral("ORDEN"));
    Field* campo = tabla.fieldByName(QStringLiteral("ORDEN"));

    QTest::keyClick(&orden, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&orden, QStringLiteral("-"));  // not a number yet: no error while typing
    EXPECT_EQ(tabla.state(), DatasetState::Edit);
    EXPECT_EQ(orden.text(), QStringLiteral("-"));
    QTest::keyClicks(&orden, QStringLiteral("7"));
    EXPECT_EQ(campo->asInteger(), -7);

    // Refused: the field goes back to what it held before the typing, the box keeps it.
    QTest::keyClicks(&orden, QStringLiteral("x"));
    EXPECT_EQ(campo->asInteger(), 1);
    ScriptedUi ui;
    for (int vez = 0; vez < 2; ++vez) {  // told again until it is corrected
        EXPECT_FALSE(runShowingErrors([&] { QTest::keyClick(&orden, Qt::Key_Return); }));
        EXPECT_EQ(orden.text(), QStringLiteral("-7x"));
        EXPECT_EQ(orden.selectedText(), QStringLiteral("-7x"));  // to be typed over
        EXPECT_EQ(campo->asInteger(), 1);
    }
    EXPECT_EQ(ui.texts(),
              QStringList(2, QStringLiteral("El campo «ORDEN» admite números: '-7x' no es un valor numérico válido.")));
    QTest::keyClick(&orden, Qt::Key_End);
    QTest::keyClick(&orden, Qt::Key_Backspace);
    EXPECT_EQ(campo->asInteger(), -7);

    tabla.post();
    EXPECT_EQ(deFamilia(QStringLiteral("ORDEN"), 1).toInt(), -7);
}

// A figure its field refuses is told by the caption of the box that shows it: its
// label's text without the mnemonic and the colon, or the caption set on the box;
// kept while the dataset is closed and opened again, as windows read theirs again.
TEST_P(ControlesDatos, UnaCifraRechazadaNombraElRotuloDeSuCaja) {
    QWidget ventana;
    auto* orden = new DBEdit(&ventana);
    orden->setDataSource(&fuente);
    orden->setFieldName(QStringLiteral("ORDEN"));
    (new QLabel(QStringLiteral("&Orden :"), &ventana))->setBuddy(orden);
    tabla.setRange(QStringLiteral("ORDEN"), 0, 10);
    const auto rechazo = [&] {
        QString mensaje;
        tabla.edit();
        try {
            tabla.fieldByName(QStringLiteral("ORDEN"))->setAsString(QStringLiteral("11"));
        } catch (const DatabaseError& e) {
            mensaje = e.message();
        }
        tabla.cancel();
        return mensaje;
    };
    EXPECT_EQ(rechazo(), QStringLiteral("El campo «ORDEN» admite de 0 a 10."));  // no box has told it yet
    captionFields(&ventana);
    tabla.close();
    tabla.open();
    EXPECT_EQ(rechazo(), QStringLiteral("El campo «Orden» admite de 0 a 10."));
    orden->setCaption(QStringLiteral("Posición"));
    captionFields(&ventana);
    EXPECT_EQ(rechazo(), QStringLiteral("El campo «Posición» admite de 0 a 10."));
}

// NOMBRE and NOTAS hold 40 characters; an emoji is one of them.
TEST_P(ControlesDatos, DBEditYDBMemoNoTomanMasDeLoQueCabe) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString a39(39, QLatin1Char('a'));
    DBEdit nombre;
    nombre.setDataSource(&fuente);
    nombre.setFieldName(QStringLiteral("NOMBRE"));
    Field* campo = tabla.fieldByName(QStringLiteral("NOMBRE"));

    // Typing stops at the size; the rest of what is typed is left out.
    QTest::keyClick(&nombre, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&nombre, QString(45, QLatin1Char('b')));
    EXPECT_EQ(nombre.text(), QString(40, QLatin1Char('b')));
    EXPECT_EQ(campo->asString(), QString(40, QLatin1Char('b')));

    // A paste keeps what fits, on whole characters: the emoji at the 40th place stays whole.
    nombre.selectAll();
    nombre.insert(a39 + emoji + QStringLiteral("zz"));
    EXPECT_EQ(nombre.text(), a39 + emoji);
    EXPECT_EQ(campo->asString(), a39 + emoji);
    nombre.selectAll();
    nombre.insert(a39 + QStringLiteral("b") + emoji);
    EXPECT_EQ(nombre.text(), a39 + QStringLiteral("b"));

    // At the size, typing in the middle changes nothing; deleting makes room.
    nombre.setCursorPosition(5);
    QTest::keyClicks(&nombre, QStringLiteral("x"));
    EXPECT_EQ(nombre.text(), a39 + QStringLiteral("b"));
    QTest::keyClick(&nombre, Qt::Key_Backspace);
    QTest::keyClicks(&nombre, QStringLiteral("xy"));
    EXPECT_EQ(nombre.text(), QStringLiteral("aaaax") + QString(34, QLatin1Char('a')) + QStringLiteral("b"));
    tabla.post();
    EXPECT_EQ(deFamilia(QStringLiteral("NOMBRE"), 1).toString(), nombre.text());

    // A memo on a sized column, the same.
    DBMemo notas;
    notas.setDataSource(&fuente);
    notas.setFieldName(QStringLiteral("NOTAS"));
    EXPECT_EQ(notas.toPlainText(), QStringLiteral("sin notas"));
    notas.moveCursor(QTextCursor::End);
    notas.insertPlainText(QStringLiteral("\n") + QString(28, QLatin1Char('c')) + emoji + QStringLiteral("dd"));
    const QString notasEsperadas = QStringLiteral("sin notas\n") + QString(28, QLatin1Char('c')) + emoji + QStringLiteral("d");
    EXPECT_EQ(notas.toPlainText(), notasEsperadas);
    EXPECT_EQ(tabla.fieldByName(QStringLiteral("NOTAS"))->asString(), notasEsperadas);
    tabla.post();
    EXPECT_EQ(deFamilia(QStringLiteral("NOTAS"), 1).toString(), notasEsperadas);

    // A column without a size in the catalogue takes any length.
    DBEdit codigo;
    codigo.setDataSource(&fuente);
    codigo.setFieldName(QStringLiteral("CODIGO"));
    QTest::keyClick(&codigo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&codigo, QString(45, QLatin1Char('1')));
    EXPECT_EQ(codigo.text().size(), 45);
    tabla.cancel();

    // A longer text the desktop file already holds shows whole and can be shortened.
    if (motor() == EngineKind::SQLCipher) {
        const QString largo = QString(45, QLatin1Char('L'));
        ejecutar(QStringLiteral("UPDATE FAMILIAS SET NOMBRE = :n WHERE CODIGO = 2"), {{QStringLiteral("n"), largo}});
        tabla.refresh();
        tabla.next();
        EXPECT_EQ(nombre.text(), largo);
        nombre.end(false);
        QTest::keyClick(&nombre, Qt::Key_Backspace);
        EXPECT_EQ(nombre.text(), QString(44, QLatin1Char('L')));
        QTest::keyClicks(&nombre, QStringLiteral("x"));
        EXPECT_EQ(nombre.text(), QString(44, QLatin1Char('L')));
        tabla.cancel();
    }
}

// The limit of a plain edit: what the on-screen keyboard sets is cut too.
TEST(LimiteDeCaracteres, EditCorrienteCortaLoQueSePone) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QLineEdit motivo;
    limitChars(&motivo, 3);
    motivo.setText(QStringLiteral("ab") + emoji + QStringLiteral("cd"));
    EXPECT_EQ(motivo.text(), QStringLiteral("ab") + emoji);
    motivo.setText(QStringLiteral("abe\u0301"));  // the accent and its letter go together
    EXPECT_EQ(motivo.text(), QStringLiteral("ab"));
    limitChars(&motivo, 0);
    motivo.setText(QString(100, QLatin1Char('x')));
    EXPECT_EQ(motivo.text().size(), 100);
}

TEST_P(ControlesDatos, DBCheckBoxConElVerdaderoDelMotor) {
    DBCheckBox activo(QStringLiteral("Activo"));
    activo.setDataSource(&fuente);
    activo.setFieldName(QStringLiteral("ACTIVO"));
    EXPECT_TRUE(activo.isChecked());
    tabla.next();
    EXPECT_FALSE(activo.isChecked());

    activo.click();
    EXPECT_EQ(tabla.state(), DatasetState::Edit);
    EXPECT_TRUE(tabla.fieldByName(QStringLiteral("ACTIVO"))->asBoolean());
    tabla.post();
    EXPECT_EQ(deFamilia(QStringLiteral("ACTIVO"), 2).toInt(), verdadero());

    activo.click();
    tabla.post();
    EXPECT_EQ(deFamilia(QStringLiteral("ACTIVO"), 2).toInt(), 0);
    EXPECT_FALSE(activo.isChecked());

    activo.setReadOnly(true);
    activo.click();
    EXPECT_FALSE(activo.isChecked());
    EXPECT_EQ(tabla.state(), DatasetState::Browse);
    EXPECT_TRUE(activo.isEnabled());  // read-only, not greyed
}

// An edit on a lookup field shows the name of the key being typed, and a check
// box given two values works on an integer code.
TEST_P(ControlesDatos, CamposDeBusquedaYCasillasConValores) {
    ejecutar(QStringLiteral("INSERT INTO ARTICULOS (ID_FAMILIA, NOMBRE) VALUES (1, 'Agua')"));
    Table art(&con);
    art.setTableName(QStringLiteral("ARTICULOS"));
    art.addLookupField(QStringLiteral("FAMILIA"), QStringLiteral("ID_FAMILIA"), &tabla, QStringLiteral("ID_FAMILIA"),
                       QStringLiteral("NOMBRE"));
    art.open();
    DataSource fuenteArt(&art);
    DBEdit familia;
    familia.setDataSource(&fuenteArt);
    familia.setFieldName(QStringLiteral("FAMILIA"));
    EXPECT_EQ(familia.text(), QStringLiteral("Bebidas"));
    art.edit();
    art.fieldByName(QStringLiteral("ID_FAMILIA"))->setAsInteger(idFamilia(3));
    EXPECT_EQ(familia.text(), QStringLiteral("Cafés"));
    art.cancel();
    EXPECT_EQ(familia.text(), QStringLiteral("Bebidas"));

    DBCheckBox uno, cero;
    uno.setValues(QStringLiteral("1"), QStringLiteral("0"));
    cero.setValues(QStringLiteral("0"), QStringLiteral("1"));
    for (DBCheckBox* c : {&uno, &cero}) {
        c->setDataSource(&fuente);
        c->setFieldName(QStringLiteral("ORDEN"));
    }
    EXPECT_TRUE(uno.isChecked());  // Bebidas, ORDEN 1
    EXPECT_FALSE(cero.isChecked());
    uno.click();
    EXPECT_EQ(tabla.fieldByName(QStringLiteral("ORDEN"))->asInteger(), 0);
    EXPECT_TRUE(cero.isChecked());
    tabla.post();
    EXPECT_EQ(deFamilia(QStringLiteral("ORDEN"), 1).toInt(), 0);
    tabla.next();  // Postres, ORDEN 2: neither
    EXPECT_FALSE(uno.isChecked());
    EXPECT_FALSE(cero.isChecked());
}

TEST_P(ControlesDatos, DBComboBoxMuestraElTituloYEscribeElValor) {
    DBComboBox notas;
    notas.setItems({QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")});
    notas.setValues({QStringLiteral("E"), QStringLiteral("T")});
    notas.setDataSource(&fuente);
    notas.setFieldName(QStringLiteral("NOTAS"));
    EXPECT_EQ(notas.currentIndex(), -1);  // "sin notas" is none of them

    QTest::keyClick(&notas, Qt::Key_Down);
    EXPECT_EQ(notas.currentText(), QStringLiteral("Efectivo"));
    EXPECT_EQ(tabla.fieldByName(QStringLiteral("NOTAS"))->asString(), QStringLiteral("E"));
    tabla.post();
    EXPECT_EQ(deFamilia(QStringLiteral("NOTAS"), 1).toString(), QStringLiteral("E"));

    ejecutar(QStringLiteral("UPDATE FAMILIAS SET NOTAS = 't' WHERE CODIGO = 1"));
    tabla.refresh();
    EXPECT_EQ(notas.currentText(), QStringLiteral("Tarjeta"));
}

TEST_P(ControlesDatos, DBLookupComboBoxMuestraElNombreYEscribeLaClave) {
    ejecutar(QStringLiteral("INSERT INTO ARTICULOS (ID_FAMILIA, NOMBRE) VALUES (:f, 'Flan')"),
             {{QStringLiteral("f"), idFamilia(2)}});
    ejecutar(QStringLiteral("INSERT INTO ARTICULOS (ID_FAMILIA, NOMBRE) VALUES (99, 'Huérfano')"));
    Table articulos(&con);
    articulos.setTableName(QStringLiteral("ARTICULOS"));
    articulos.setIndexFieldNames(QStringLiteral("ID_ARTICULO"));
    articulos.open();
    DataSource fuenteArticulos(&articulos);

    DBLookupComboBox familia;
    familia.setListSource(&fuente);
    familia.setKeyField(QStringLiteral("ID_FAMILIA"));
    familia.setListField(QStringLiteral("NOMBRE"));
    familia.setDataSource(&fuenteArticulos);
    familia.setFieldName(QStringLiteral("ID_FAMILIA"));
    EXPECT_EQ(familia.count(), 3);
    EXPECT_EQ(familia.currentText(), QStringLiteral("Postres"));
    tabla.last();  // moving the list source changes nothing shown
    EXPECT_EQ(familia.currentText(), QStringLiteral("Postres"));

    QTest::keyClick(&familia, Qt::Key_Down);
    EXPECT_EQ(familia.currentText(), QStringLiteral("Cafés"));
    EXPECT_EQ(articulos.state(), DatasetState::Edit);
    articulos.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT ID_FAMILIA FROM ARTICULOS WHERE NOMBRE = 'Flan'")).toInt(), idFamilia(3));

    articulos.next();  // a key with no record in the list
    EXPECT_EQ(familia.currentIndex(), -1);

    // The list follows the list source's rows.
    familias({{4, "Vinos", true, 4}});
    tabla.refresh();
    EXPECT_EQ(familia.count(), 4);
    EXPECT_EQ(familia.itemText(3), QStringLiteral("Vinos"));
    EXPECT_EQ(familia.currentIndex(), -1);
}

// A control on a lookup or calculated field shows it again as soon as a field it
// is computed from is written.
TEST_P(ControlesDatos, UnCampoBuscadoOCalculadoSigueALosQueLoDan) {
    ejecutar(QStringLiteral("INSERT INTO ARTICULOS (ID_FAMILIA, NOMBRE) VALUES (:f, 'Flan')"),
             {{QStringLiteral("f"), idFamilia(2)}});
    Table articulos(&con);
    articulos.setTableName(QStringLiteral("ARTICULOS"));
    articulos.addLookupField(QStringLiteral("NombreFamilia"), QStringLiteral("ID_FAMILIA"), &tabla,
                             QStringLiteral("ID_FAMILIA"), QStringLiteral("NOMBRE"));
    articulos.addCalculatedField(QStringLiteral("Rotulo"), ColumnType::Text);
    articulos.onCalcFields = [](Dataset& d) {
        d.fieldByName(QStringLiteral("Rotulo"))
            ->setValue(d.fieldByName(QStringLiteral("NOMBRE"))->asString().toUpper());
    };
    articulos.open();
    DataSource fuenteArticulos(&articulos);
    DBEdit idFam, nombre;
    DBText nombreFamilia, rotulo;
    for (auto [control, campo] : {std::pair<DataAware*, const char*>{&idFam, "ID_FAMILIA"}, {&nombre, "NOMBRE"},
                                  {&nombreFamilia, "NombreFamilia"}, {&rotulo, "Rotulo"}}) {
        control->setDataSource(&fuenteArticulos);
        control->setFieldName(QLatin1String(campo));
    }
    EXPECT_EQ(nombreFamilia.text(), QStringLiteral("Postres"));
    EXPECT_EQ(rotulo.text(), QStringLiteral("FLAN"));
    idFam.writeText(QString::number(idFamilia(3)));
    EXPECT_EQ(nombreFamilia.text(), QStringLiteral("Cafés"));
    nombre.writeText(QStringLiteral("Natillas"));
    EXPECT_EQ(rotulo.text(), QStringLiteral("NATILLAS"));
    articulos.cancel();
    EXPECT_EQ(nombreFamilia.text(), QStringLiteral("Postres"));
    EXPECT_EQ(rotulo.text(), QStringLiteral("FLAN"));
}

TEST_P(ControlesDatos, DBDateTimePickerDesmarcadoEsNulo) {
    ejecutar(QStringLiteral("UPDATE FAMILIAS SET ALTA = 38974.5 WHERE CODIGO = 1"));  // 14/09/2006 12:00
    tabla.refresh();
    DBDateTimePicker alta;
    alta.setShowCheckBox(true);
    alta.setDataSource(&fuente);
    alta.setFieldName(QStringLiteral("ALTA"));
    Field* campo = tabla.fieldByName(QStringLiteral("ALTA"));
    EXPECT_TRUE(alta.checkBox()->isChecked());
    EXPECT_EQ(alta.editor()->date(), QDate(2006, 9, 14));

    alta.editor()->setDate(QDate(2006, 9, 20));  // the time of the field stays
    EXPECT_EQ(tabla.state(), DatasetState::Edit);
    EXPECT_EQ(campo->asDateTime(), QDateTime(QDate(2006, 9, 20), QTime(12, 0)));

    alta.checkBox()->click();
    EXPECT_TRUE(campo->isNull());
    EXPECT_FALSE(alta.editor()->isEnabled());
    tabla.post();
    EXPECT_FALSE(deFamilia(QStringLiteral("ALTA"), 1).isValid());

    tabla.next();  // a null date shows unchecked and blank; checking writes today, shown
    EXPECT_FALSE(alta.checkBox()->isChecked());
    EXPECT_EQ(alta.editor()->text().trimmed(), QString());
    alta.checkBox()->click();
    EXPECT_EQ(alta.editor()->date(), QDate::currentDate());
    EXPECT_TRUE(alta.editor()->isEnabled());
    EXPECT_EQ(campo->asDateTime(), alta.editor()->dateTime());
    EXPECT_FALSE(campo->isNull());
}

TEST_P(ControlesDatos, DBImageDeUnBlobRotoNoMuestraNada) {
    QImage apaisada(40, 20, QImage::Format_RGB32);
    apaisada.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(apaisada.save(&buffer, "PNG"));
    const QByteArray filas[] = {QByteArrayLiteral("no es una imagen"), png, png.left(png.size() / 2),
                                QByteArray()};
    int orden = 0;
    for (const QByteArray& bytes : filas)
        ejecutar(QStringLiteral("INSERT INTO FOTOS (ORDEN, FOTO) VALUES (:o, :f)"),
                 {{QStringLiteral("o"), ++orden}, {QStringLiteral("f"), bytes.isEmpty() ? QVariant() : QVariant(bytes)}});
    Table fotos(&con);
    fotos.setTableName(QStringLiteral("FOTOS"));
    fotos.setIndexFieldNames(QStringLiteral("ORDEN"));
    fotos.open();
    DataSource fuenteFotos(&fotos);

    DBImage foto;
    foto.resize(100, 100);
    foto.setStretch(true);
    foto.setDataSource(&fuenteFotos);
    foto.setFieldName(QStringLiteral("FOTO"));
    EXPECT_TRUE(foto.pixmap().isNull());
    fotos.next();
    EXPECT_EQ(foto.pixmap().size(), QSize(100, 50));  // stretched keeping proportions
    foto.setStretch(false);
    EXPECT_EQ(foto.pixmap().size(), QSize(40, 20));
    // Disabled (a data panel while browsing), it keeps its colours: not greyed.
    foto.setEnabled(false);
    const QImage vista = foto.grab().toImage();
    EXPECT_EQ(vista.pixelColor(vista.width() / 2, vista.height() / 2), QColor(Qt::red));
    foto.setEnabled(true);
    fotos.next();  // cut short
    EXPECT_TRUE(foto.pixmap().isNull());
    fotos.next();  // null
    EXPECT_TRUE(foto.pixmap().isNull());

    // A picture written into the field is a change of the record, shown at once;
    // read-only, the image takes none; empty bytes empty the field.
    foto.setReadOnly(true);
    EXPECT_FALSE(foto.writePicture(png));
    EXPECT_EQ(fotos.state(), DatasetState::Browse);
    foto.setReadOnly(false);
    EXPECT_TRUE(foto.writePicture(png));
    EXPECT_EQ(fotos.state(), DatasetState::Edit);
    EXPECT_EQ(foto.pixmap().size(), QSize(40, 20));
    fotos.cancel();
    EXPECT_TRUE(foto.pixmap().isNull());
    fotos.first();
    fotos.next();
    EXPECT_TRUE(foto.writePicture(QByteArray()));
    EXPECT_TRUE(foto.pixmap().isNull());
    fotos.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOTOS WHERE FOTO IS NULL")).toInt(), 2);
    fotos.close();
    EXPECT_TRUE(foto.pixmap().isNull());
    EXPECT_FALSE(foto.isEnabled());
}

MVLT_EN_AMBOS_MOTORES(ControlesDatos);

}  // namespace
