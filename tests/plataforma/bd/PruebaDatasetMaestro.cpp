// Master-detail, DataSource notifications, query parameters and refresh.
#include "BaseDataset.h"

namespace prueba_bd {
namespace {

// Fixture: four families, where the third is inactive and the fourth has no articles. There are
// four articles: Agua, Café and Flan, one each for families 1 to 3, then Zumo in family 1. fam is
// not opened here; dsFam is what lets detail datasets follow it.
class PruebaMaestro : public BaseDataset {
protected:
    void SetUp() override {
        BaseDataset::SetUp();
        if (IsSkipped()) return;
        familias({{1, "Bebidas", true, 1}, {2, "Cafés", true, 2}, {3, "Postres", false, 3}, {4, "Vacía", true, 4}});
        // Each article takes its ID_FAMILIA from FAMILIAS, so the link runs through that column,
        // not through CODIGO.
        ejecutar(
            QStringLiteral("INSERT INTO ARTICULOS (ID_FAMILIA, NOMBRE, PRECIO) "
                           "SELECT ID_FAMILIA, CASE CODIGO WHEN 1 THEN 'Agua' WHEN 2 THEN 'Café' ELSE 'Flan' END, 1 "
                           "FROM FAMILIAS WHERE CODIGO < 4"));
        ejecutar(
            QStringLiteral("INSERT INTO ARTICULOS (ID_FAMILIA, NOMBRE, PRECIO) "
                           "SELECT ID_FAMILIA, 'Zumo', 2 FROM FAMILIAS WHERE CODIGO = 1"));
        fam.setConnection(&con);
        fam.setTableName(QStringLiteral("FAMILIAS"));
        fam.setIndexFieldNames(QStringLiteral("CODIGO"));
        dsFam.setDataSet(&fam);
    }
    Table fam;
    DataSource dsFam;
};

TEST_P(PruebaMaestro, UnaTablaDetalleSigueAlRegistroDelMaestro) {
    Table art(&con);
    art.setTableName(QStringLiteral("ARTICULOS"));
    art.setIndexFieldNames(QStringLiteral("ID_ARTICULO"));
    art.setMasterSource(&dsFam);
    art.setMasterFields(QStringLiteral("ID_FAMILIA"));
    int desplazamientos = 0;
    art.afterScroll = [&](Dataset&) { ++desplazamientos; };
    art.open();  // the master is closed: no rows
    EXPECT_TRUE(art.active());
    EXPECT_EQ(art.recordCount(), 0);

    fam.open();
    // Opening the master refreshes the detail that is already open: family 1 has Agua and Zumo.
    EXPECT_EQ(columna(art, QStringLiteral("NOMBRE")), (QStringList{"Agua", "Zumo"}));
    fam.next();
    EXPECT_EQ(columna(art, QStringLiteral("NOMBRE")), QStringList{"Café"});
    EXPECT_EQ(art.recNo(), 1);
    // The last family, Vacía, has no articles; prior() goes back to Postres and its Flan.
    fam.last();
    EXPECT_EQ(art.recordCount(), 0);
    fam.prior();
    EXPECT_EQ(columna(art, QStringLiteral("NOMBRE")), QStringList{"Flan"});
    EXPECT_GT(desplazamientos, 0);

    // A new detail record takes the master's key; a pending one is posted when the master moves.
    art.append();
    // The appended record already holds Postres's ID_FAMILIA. Moving the master with first() posts
    // it before the detail reloads for family 1.
    const long long postres = fam.fieldByName(QStringLiteral("ID_FAMILIA"))->asLargeInt();
    EXPECT_EQ(art.fieldByName(QStringLiteral("ID_FAMILIA"))->asLargeInt(), postres);
    art.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Natillas"));
    fam.first();
    EXPECT_EQ(art.state(), DatasetState::Browse);
    EXPECT_EQ(valor(QStringLiteral("SELECT ID_FAMILIA FROM ARTICULOS WHERE NOMBRE = 'Natillas'")).toLongLong(),
              postres);
    EXPECT_EQ(columna(art, QStringLiteral("NOMBRE")), (QStringList{"Agua", "Zumo"}));

    // Editing a field of the master that is not the link leaves the detail alone.
    art.last();
    fam.edit();
    fam.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Refrescos"));
    fam.post();
    // The detail stays on its second record, Zumo, because only NOMBRE changed.
    EXPECT_EQ(art.recNo(), 2);

    // An empty master and a closed master give an empty detail.
    fam.setFilter(QStringLiteral("CODIGO = 99"));
    fam.setFiltered(true);
    EXPECT_EQ(art.recordCount(), 0);
    fam.setFiltered(false);
    EXPECT_EQ(art.recordCount(), 2);
    fam.close();
    EXPECT_EQ(art.recordCount(), 0);
    EXPECT_TRUE(art.active());

    // Without a master source the table reads everything again.
    art.setMasterSource(nullptr);
    // The four fixture articles plus Natillas.
    EXPECT_EQ(art.recordCount(), 5);
}

// A Query detail receives each master field as the parameter of the same name: :id_familia comes
// from the current family, while :minimo is set by hand.
TEST_P(PruebaMaestro, UnaConsultaDetalleRecibeLosCamposDelMaestroComoParametros) {
    Query lineas(&con);
    lineas.setSQL(
        QStringLiteral("SELECT * FROM ARTICULOS WHERE ID_FAMILIA = :id_familia AND PRECIO >= :minimo ORDER BY NOMBRE"));
    // Parameter names ignore case: MINIMO here and minimo below set the same :minimo.
    lineas.setParam(QStringLiteral("MINIMO"), 0);
    lineas.setMasterSource(&dsFam);
    lineas.setMasterFields(QStringLiteral("ID_FAMILIA"));
    fam.open();
    lineas.open();
    EXPECT_EQ(columna(lineas, QStringLiteral("NOMBRE")), (QStringList{"Agua", "Zumo"}));
    lineas.setParam(QStringLiteral("minimo"), 2);
    // refresh re-runs with minimo 2, so only Zumo, at price 2, remains. Postres's Flan costs 1 and
    // drops out as well.
    lineas.refresh();
    EXPECT_EQ(columna(lineas, QStringLiteral("NOMBRE")), QStringList{"Zumo"});
    fam.locate(QStringLiteral("NOMBRE"), {QStringLiteral("Postres")});
    EXPECT_EQ(lineas.recordCount(), 0);
    // There is no refresh here: the next master move re-runs the query with minimo back at 0,
    // which gives Café for family 2.
    lineas.setParam(QStringLiteral("minimo"), 0);
    fam.first();
    fam.next();
    EXPECT_EQ(columna(lineas, QStringLiteral("NOMBRE")), QStringList{"Café"});
}

// Values are bound as parameters, so quotes inside them are data.
TEST_P(PruebaMaestro, LosParametrosSeEnlazanYNuncaSePeganAlTexto) {
    familias({{5, "O'Brien", true, 5}});
    Query q(&con);
    q.setSQL(QStringLiteral("SELECT CODIGO FROM FAMILIAS WHERE NOMBRE = :NOMBRE"));
    q.setParam(QStringLiteral("nombre"), QStringLiteral("O'Brien"));
    q.open();
    EXPECT_EQ(columna(q, QStringLiteral("CODIGO")), QStringList{"5"});
    q.close();
    // The leading colon and the case are ignored, so this replaces the value set under "nombre".
    q.setParam(QStringLiteral(":Nombre"), QStringLiteral("x' OR '1'='1"));  // replaces the value of the same name
    EXPECT_EQ(q.param(QStringLiteral("NOMBRE")).toString(), QStringLiteral("x' OR '1'='1"));
    q.open();
    // The text with quotes is compared as one whole name and matches none.
    EXPECT_EQ(q.recordCount(), 0);

    Query u(&con);
    u.setSQL(QStringLiteral("UPDATE FAMILIAS SET NOMBRE = :nuevo WHERE CODIGO > :desde"));
    u.setParam(QStringLiteral("nuevo"), QStringLiteral("D'Artagnan"));
    u.setParam(QStringLiteral("desde"), 3);
    // CODIGO > 3 covers codes 4 and 5; execSQL returns those 2 affected rows and does not leave
    // the query active.
    EXPECT_EQ(u.execSQL(), 2);
    EXPECT_FALSE(u.active());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FAMILIAS WHERE NOMBRE = :n"),
                    {{QStringLiteral("n"), QStringLiteral("D'Artagnan")}})
                  .toInt(),
              2);

    // A record with a quote posts and reads back as typed.
    fam.open();
    fam.first();
    fam.edit();
    fam.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("L'Horta \"vella\""));
    fam.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM FAMILIAS WHERE CODIGO = 1")).toString(),
              QStringLiteral("L'Horta \"vella\""));
}

// Counts the DataSource signals: stateChanged for each state change, and dataChanged carrying a
// field for one field's change or null for a whole-record change.
TEST_P(PruebaMaestro, ElDataSourceAvisaDeEstadosYDeDatos) {
    int estados = 0, registros = 0;
    QStringList campos;
    QObject::connect(&dsFam, &DataSource::stateChanged, [&] { ++estados; });
    QObject::connect(&dsFam, &DataSource::dataChanged, [&](Field* f) {
        if (f)
            campos << f->fieldName();
        else
            ++registros;
    });

    fam.open();
    EXPECT_EQ(dsFam.state(), DatasetState::Browse);
    // open gives one state change, to Browse, and one record change.
    EXPECT_EQ(estados, 1);
    EXPECT_EQ(registros, 1);
    fam.edit();
    EXPECT_EQ(dsFam.state(), DatasetState::Edit);
    fam.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("B"));
    fam.post();
    fam.next();
    // edit and post add two state changes. open, post and next give three record changes, and the
    // only field change is NOMBRE.
    EXPECT_EQ(estados, 3);
    EXPECT_EQ(registros, 3);  // open, post, next
    EXPECT_EQ(campos, QStringList{"NOMBRE"});

    // Calls nest: two disables need two enables, and nothing is signalled in between.
    fam.disableControls();
    fam.disableControls();
    fam.next();
    fam.edit();
    fam.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("C"));
    fam.post();
    fam.enableControls();
    EXPECT_EQ(estados, 3);
    EXPECT_EQ(registros, 3);
    EXPECT_TRUE(fam.controlsDisabled());
    fam.enableControls();  // the last one tells once
    EXPECT_FALSE(fam.controlsDisabled());
    EXPECT_EQ(estados, 3);
    // The outermost enable sends one record change. The state is Browse, as before, so no state
    // change is sent.
    EXPECT_EQ(registros, 4);
    EXPECT_EQ(campos, QStringList{"NOMBRE"});

    fam.disableControls();
    fam.edit();
    // edit ran while controls were disabled, so enabling reports one state change; cancel and
    // close add two more, reaching 6.
    fam.enableControls();  // the state changed meanwhile
    EXPECT_EQ(estados, 4);
    fam.cancel();
    fam.close();
    EXPECT_EQ(dsFam.state(), DatasetState::Inactive);
    EXPECT_EQ(estados, 6);

    // Pointing the source at another dataset says so.
    Table otra(&con);
    otra.setTableName(QStringLiteral("ARTICULOS"));
    otra.open();
    // Switching the dataset counts as a state change, even though the new dataset is also
    // browsing.
    dsFam.setDataSet(&otra);
    EXPECT_EQ(estados, 7);
    EXPECT_EQ(dsFam.state(), DatasetState::Browse);
    // fam's changes no longer reach dsFam.
    fam.open();  // no longer heard
    EXPECT_EQ(estados, 7);
}

// refresh re-reads and finds the current record, code 3, again.
TEST_P(PruebaMaestro, RefreshReleeYConservaElRegistroActualPorSuClave) {
    fam.open();
    fam.locate(QStringLiteral("CODIGO"), {3});
    Field* nombre = fam.fieldByName(QStringLiteral("NOMBRE"));
    // Code 0 sorts first by CODIGO, so code 3 moves from position 3 to position 4 of 5 rows.
    familias({{0, "Primera", true, 0}});
    ejecutar(QStringLiteral("UPDATE FAMILIAS SET NOMBRE = 'Postres caseros' WHERE CODIGO = 3"));
    fam.refresh();
    EXPECT_EQ(fam.recordCount(), 5);
    EXPECT_EQ(fam.recNo(), 4);
    EXPECT_EQ(fam.fieldByName(QStringLiteral("NOMBRE")), nombre);  // the same field object
    EXPECT_EQ(nombre->asString(), QStringLiteral("Postres caseros"));
    ejecutar(QStringLiteral("DELETE FROM FAMILIAS WHERE CODIGO >= 3"));
    // With codes 3 and above gone, codes 0, 1 and 2 remain, and position 3 holds code 2, Cafés.
    fam.refresh();  // gone: the nearest position
    EXPECT_EQ(fam.recNo(), 3);
    EXPECT_EQ(nombre->asString(), QStringLiteral("Cafés"));
}

MVLT_EN_AMBOS_MOTORES(PruebaMaestro);

}  // namespace
}  // namespace prueba_bd
