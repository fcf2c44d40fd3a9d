// The station's reversal keys and the return form, driven as an operator drives
// them: the demo workstation's scale on a pseudo-terminal, a keyboard reader.
#include "ListaSupport.h"
#include "devices/DeviceTestSupport.h"

#include "data/ErrorGuard.h"
#include "forms/dialogs/TF_VerificaSenha.h"
#include "labels/TF_Impressao2Via.h"
#include "labels/TF_PesagemQuarteioImpressora.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "weighing/EstornoEtiquetas.h"
#include "weighing/GanchosModulo.h"
#include "weighing/TF_PesagemDesossaDetalhe.h"
#include "weighing/TF_PesagemDesossaDetalheEstorno.h"
#include "weighing/TF_PesagemDesossaRetorno.h"
#include "weighing/TF_PesagemDesossaRetornoEstorno.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// A key as the operator presses it: to the window's focused control.
void tecla(QWidget *janela, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    // The window is made active before the key so the key reaches this window and not the one
    // active last; with no focused child the window itself takes the key.
    QApplication::setActiveWindow(janela);
    QWidget *alvo = janela->focusWidget() ? janela->focusWidget() : janela;
    QTest::keyClick(alvo, k, m);
    // Events posted by the key's handlers run here, so the caller's checks see their effects.
    QCoreApplication::processEvents();
}

// The test works in a folder of its own: the forms keep their printer ports in the
// current folder.
struct PastaCorrente
{
    // The temporary folder lives as long as the struct. Members are destroyed after the destructor
    // body, so the old current folder is restored before this folder is removed.
    QTemporaryDir pasta;
    // Captured before the constructor body changes folder, because default member initializers run
    // first.
    QString anterior = QDir::currentPath();
    PastaCorrente() { QDir::setCurrent(pasta.path()); }
    ~PastaCorrente() { QDir::setCurrent(anterior); }
    QString arquivo(const QString &nome) const { return pasta.filePath(nome); }
    QByteArray le(const QString &nome) const
    {
        QFile f(arquivo(nome));
        // A missing or unreadable file gives an empty array, so a check on its contents fails
        // instead of throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

// Each test opens the station on order 1021 with this machine as the scale's terminal. TearDown
// turns any error that reached ErrorGuard's handler into a failure.
class StationReversalTest : public ListaFixture
{
protected:
    void SetUp() override
    {
        ListaFixture::SetUp();
        // Hooks come from GanchosModulo::instala, not from a test factory; TearDown still sets the
        // factory back to nullptr so the next fixture starts without one.
        GanchosModulo::instala();
        // Every exception routed to ErrorGuard is kept as text; TearDown fails the test with all
        // of them joined by line breaks.
        ErrorGuard::setHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
        // A fatal failure in SetUp skips the test body, so no test runs when the pseudo-terminal
        // could not be made.
        ASSERT_TRUE(balanca.ok());
        // Line default 'B' and no slaughter date give mode 0 (StationModeRules maps "B" without a
        // date to 0), so the station opens in the scale mode; stop control is switched off.
        db->exec(QStringLiteral("UPDATE norda_pcp.linha_producao SET forma_entrada_padrao = 'B' WHERE id_linha_producao = 1;"
                                "UPDATE norda_pcp.ordem_producao SET data_abate = NULL WHERE id_tabela_pcp = 102;"
                                "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0;"));
    }
    void TearDown() override
    {
        // Checked before the station is destroyed, so only errors raised up to the end of the test
        // body are counted here.
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        // The station goes before the list fixture tears down, since it was built from
        // lista.get().
        estacao.reset();
        GanchosEstacao::setFactory(nullptr);
        ListaFixture::TearDown();
    }

    // The terminal name comes from the opened list, so abreLista must run before the SQL. The
    // workstation gets a keyboard reader ('L') with no port, and only scale item 1 is kept,
    // pointed at the pseudo-terminal; then order 1021 is selected and the station opens on it.
    TF_PesagemDesossaDetalhe *abreEstacao()
    {
        abreLista();
        terminal = lista->NomeTerminal;
        db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca SET estacao = '%1', tipo_leitor = 'L', porta_leitor = NULL"
                                " WHERE id_parametro_balanca = 1;"
                                "DELETE FROM norda_pcp.parametro_balanca_item WHERE id_parametro_balanca_item <> 1;"
                                "UPDATE norda_pcp.parametro_balanca_item SET porta = '%2' WHERE id_parametro_balanca_item = 1;")
                     .arg(terminal, balanca.path()));
        selecionaOrdem(1021);
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>(lista.get());
        estacao->show();
        QApplication::setActiveWindow(estacao.get());
        // A short wait lets queued startup events run before the test presses keys.
        QTest::qWait(30);
        return estacao.get();
    }

    // One weighing of order 1021, product sequence 1, scale entry ('B'), under the given terminal
    // name. Grams go through Weight, so 25500 is sent as Weight's text for 25.5 kg.
    void pesagem(const QString &terminalPesagem, int gramas)
    {
        db->exec(QStringLiteral("SELECT norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 1021,"
                                " p_peso => %1, p_sequencial_produto => 1, p_forma_entrada => 'B', p_nome_terminal => '%2')")
                     .arg(Weight::fromGrams(gramas).toString(), terminalPesagem));
    }
    // Counts weighings of a terminal across all orders.
    int pesagensDo(const QString &t) const
    {
        return db->scalar(QStringLiteral("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE nome_terminal = '%1'").arg(t)).toInt();
    }

    AmbienteDispositivos ambiente;
    QStringList erros;
    Pty balanca;
    QString terminal;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

// Two weighings, this station's first and a newer one by OUTRA. F10 has to choose this station's
// even though it is not the newest.
TEST_F(StationReversalTest, F10ShowsAndReversesThisStationsLastWeighing)
{
    auto *e = abreEstacao();
    pesagem(terminal, 25500);
    pesagem(QStringLiteral("OUTRA"), 30000);   // newer, by another station
    // This terminal has exactly one weighing here, so the scalar is its number.
    const qlonglong numero = db->scalar(QStringLiteral("SELECT numero FROM norda_pec.pesagem_desossa"
                                                        " WHERE nome_terminal = '%1'").arg(terminal)).toLongLong();
    // The question is answered yes. Its text is checked afterwards for the number and for 25.500,
    // the weight in kg.
    watcher.responderSim = true;
    tecla(e, Qt::Key_F10);
    const QString pergunta = watcher.textos().join("|");
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Deseja estornar a ultima pesagem?"))) << pergunta.toStdString();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Número: %1").arg(numero))) << pergunta.toStdString();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("25.500"))) << pergunta.toStdString();
    EXPECT_EQ(pesagensDo(terminal), 0);
    EXPECT_EQ(pesagensDo(QStringLiteral("OUTRA")), 1);
    // This station's weighing got numero and OUTRA's newer one numero+1, so after the reversal the
    // next number is numero+2 and the reversed number is not used again.
    EXPECT_EQ(e->Edit1->text(), QString::number(numero + 2));   // the next number of the order
    // After the reversal, reading is left closed.
    EXPECT_FALSE(e->leitura.Pesando);

    // Nothing left of this station: said so, nothing reversed.
    watcher.vistos.clear();
    // A second F10 finds no weighing of this terminal; OUTRA's weighing must not be touched.
    tecla(e, Qt::Key_F10);
    EXPECT_TRUE(watcher.textos().join("|").contains(QStringLiteral("Não existe pesagem desta estação")))
        << watcher.textos().join("|").toStdString();
    EXPECT_EQ(pesagensDo(QStringLiteral("OUTRA")), 1);
}

TEST_F(StationReversalTest, F10PutsAnAutomaticallyQuarteredProductBackIntoTheProductField)
{
    auto *e = abreEstacao();
    // Unit 1 holds product 1, which quarters automatically; unit 2 holds product 2, which does not.
    const struct { int unidade; bool automatico; } casos[] = {{1, true}, {2, false}};
    for (const auto &c : casos) {
        // Each case weighs one unit by label ('L') at 10 kg for this terminal and then cancels the
        // unit's lot entry. After the reversal, cancelado is expected back at 0.
        db->exec(QStringLiteral("SELECT norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 1021,"
                                " p_peso => 10, p_sequencial_produto => l.sequencial_produto, p_forma_entrada => 'L',"
                                " p_id_lote_entrada => l.id_lote_entrada, p_nome_terminal => '%1')"
                                "  FROM norda_pcp.lote_entrada l WHERE l.id_lote_entrada = %2;"
                                "SELECT norda_pcp.cancela_lote_entrada(%2);").arg(terminal).arg(c.unidade));
        // Code and description are joined with '|' so that section() splits them later: section 0
        // is the code, section 1 onwards the description.
        const QString codigo = db->scalar(QStringLiteral("SELECT p.codigo_produto || '|' || p.descricao FROM norda_ven.produto p"
                                                         " JOIN norda_pcp.lote_entrada l USING (sequencial_produto)"
                                                         " WHERE l.id_lote_entrada = %1").arg(c.unidade)).toString();
        // Both fields are cleared first, so an empty result for unit 2 shows that F10 put nothing
        // back.
        e->Edit3->clear();
        e->Label13->clear();
        watcher.responderSim = true;
        tecla(e, Qt::Key_F10);
        // The reversal is expected for both units; only the product field differs between them.
        EXPECT_EQ(pesagensDo(terminal), 0) << c.unidade;
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = %1")
                                 .arg(c.unidade)).toInt(), 0);
        // The product field took the product and its exit handler ran (it shows the description).
        EXPECT_EQ(e->Edit3->text(), c.automatico ? codigo.section('|', 0, 0) : QString()) << c.unidade;
        EXPECT_EQ(e->Label13->text(), c.automatico ? codigo.section('|', 1) : QString()) << c.unidade;
    }
}

TEST_F(StationReversalTest, F10RefusesAWeighingWhoseUnitHasReturnsAndNamesThem)
{
    auto *e = abreEstacao();
    // This station weighed unit 1 (20000001); 5 kg of it went back as unit 12's label.
    db->exec(QStringLiteral("SELECT norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 1021, p_peso => 62.4,"
                            " p_sequencial_produto => 1, p_forma_entrada => 'L', p_id_lote_entrada => 1,"
                            " p_nome_terminal => '%1');"
                            "SELECT norda_pcp.cancela_lote_entrada(1);"
                            "UPDATE norda_pec.entrada_desossa_retorno SET id_lote_entrada_lido = 1 WHERE id_entrada_desossa_retorno = 1;")
                 .arg(terminal));
    // Unit 12's box number is the return label that the refusal text names.
    const QString retorno = db->scalar("SELECT numero_caixa FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 12").toString();
    watcher.responderSim = true;
    tecla(e, Qt::Key_F10);
    const QString textos = watcher.textos().join("|");
    // The expected text is built by EstornoEtiquetas::textoComRetornos from unit 1's label and the
    // return's box number.
    EXPECT_TRUE(textos.contains(EstornoEtiquetas::textoComRetornos(QStringLiteral("20000001"), retorno))) << textos.toStdString();
    // The refusal has to come from the returns check, not from a failed label lookup.
    EXPECT_FALSE(textos.contains(QStringLiteral("Etiqueta não Encontrada !"))) << textos.toStdString();
    // Refused: the weighing is still there and unit 1 stays cancelled.
    EXPECT_EQ(pesagensDo(terminal), 1);
    EXPECT_EQ(db->scalar("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 1").toInt(), 1);
}

TEST_F(StationReversalTest, F10AnsweredNoReversesNothing)
{
    auto *e = abreEstacao();
    pesagem(terminal, 25500);
    // The question is answered no. It must still be asked, and the weighing must stay.
    watcher.responderSim = false;
    tecla(e, Qt::Key_F10);
    EXPECT_TRUE(watcher.textos().join("|").contains(QStringLiteral("Deseja estornar a ultima pesagem?")));
    EXPECT_EQ(pesagensDo(terminal), 1);
}

TEST_F(StationReversalTest, ReturnFormWeighsOnTheScaleRecordsAndReversesTheReturn)
{
    auto *e = abreEstacao();
    // Count and weight sum of all returns, compared again after the reversal to show the table is
    // back where it started.
    const QString antes = db->scalar("SELECT count(*) || '/' || sum(peso_retorno) FROM norda_pec.entrada_desossa_retorno").toString();

    // "&Retornar Matéria-Prima": the station hands its scale over while the form is open.
    bool visto = false;
    // Runs for each dialog the watcher sees. While the return form is open, the station's serial
    // port must be closed and the form's open.
    watcher.outraJanela = [&](QDialog *d) {
        if (auto *f = qobject_cast<TF_PesagemDesossaRetorno *>(d)) {
            visto = true;
            EXPECT_FALSE(e->dispositivos.ComPortBalanca() && e->dispositivos.ComPortBalanca()->conectado());
            EXPECT_TRUE(f->ComPortBalanca.conectado());
            EXPECT_TRUE(f->chkManual->isChecked());   // keyboard reader: typed labels
        }
        // Every dialog is rejected, the return form included, so the click returns and the station
        // takes its scale back.
        d->reject();
    };
    // Enabled directly, so the click runs its handler whatever state the station is in.
    e->btnRetornarMateriaPrima->setEnabled(true);
    e->btnRetornarMateriaPrima->click();
    // Waits up to 8000 ms for the watcher to have seen the return form.
    ASSERT_TRUE(EsperaAte([&] { return visto; }, 8000));
    // After the form closes, the station's own scale port must connect again.
    EXPECT_TRUE(EsperaAte([&] { return e->dispositivos.ComPortBalanca() && e->dispositivos.ComPortBalanca()->conectado(); }));

    // The form itself, with the station's devices closed as the hand-over does.
    e->dispositivos.FechaTodos();
    // Built directly over the station, so its fields can be driven without a modal loop.
    TF_PesagemDesossaRetorno f(*e);
    f.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.ComPortBalanca.conectado());
    // F1 opens weighing on the form; the label can only be processed after that.
    tecla(&f, Qt::Key_F1);
    ASSERT_TRUE(f.pesagemAberta());
    // The label is typed into the manual field and processed as a typed reading is; the label's
    // own weight then shows as 61.500.
    f.edtManualID->setText(QStringLiteral("20000013"));
    f.ProcessaEtiqueta();
    ASSERT_TRUE(f.leitura.Pesando);
    EXPECT_EQ(f.lblPesoEtiqueta->text(), QStringLiteral("61.500"));
    // Tare 1.500 against the stable 11.500 kg packet gives the net 11.5 − 1.5 = 10.000 checked
    // below.
    f.edtTara->setText(QStringLiteral("1.500"));
    balanca.escreve(pacoteBalanca('E', 11500));
    // Confirm is enabled only once the stable packet has been read.
    ASSERT_TRUE(EsperaAte([&] { return f.btnConfirma->isEnabled(); }));
    EXPECT_EQ(f.lblLiquido->text(), QStringLiteral("10.000"));
    f.btnConfirma->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.lblMensagem->text().contains(QStringLiteral("Gravada com Sucesso"))) << f.lblMensagem->text().toStdString();
    // The form's list now holds the demo return and this one: two rows.
    EXPECT_EQ(f.retorno.Q_PesagemRetorno.recordCount(), 2);
    // The newest return: returned weight 10, the new lot's weight 10 and its tare 1.5.
    EXPECT_EQ(db->scalar("SELECT peso_retorno || '/' || l.peso || '/' || l.tara_total FROM norda_pec.entrada_desossa_retorno r"
                         " JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = r.id_lote_entrada_retorno"
                         " ORDER BY id_entrada_desossa_retorno DESC LIMIT 1").toString(),
              "10.000/10.000/1.500");
    // The success text stays while the scale goes on reading.
    balanca.escreve(pacoteBalanca('O', 0));
    // 100 ms of further packets must not clear the message.
    QTest::qWait(100);
    EXPECT_TRUE(f.lblMensagem->text().contains(QStringLiteral("Gravada com Sucesso")));

    // Ctrl+F2: the return reversal, the newest return preselected; F5 reverses it.
    watcher.vistos.clear();
    // The return reversal must open with a label filled in. F5 is posted with a zero timer, so it
    // is pressed once the dialog's own event loop runs.
    watcher.outraJanela = [&](QDialog *d) {
        if (auto *r = qobject_cast<TF_PesagemDesossaRetornoEstorno *>(d)) {
            EXPECT_FALSE(r->edtEtiqueta->text().isEmpty());
            QTimer::singleShot(0, r, [r] { tecla(r, Qt::Key_F5); });
        } else {
            // Any other dialog, such as the success message, is rejected after the watcher has
            // recorded it.
            d->reject();
        }
    };
    tecla(&f, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(watcher.textos().join("|").contains(QStringLiteral("Estorno realizado com sucesso!")))
        << watcher.textos().join("|").toStdString();
    // Count and sum match the start, so the return recorded above was the one reversed.
    EXPECT_EQ(db->scalar("SELECT count(*) || '/' || sum(peso_retorno) FROM norda_pec.entrada_desossa_retorno").toString(), antes);
    EXPECT_EQ(f.retorno.Q_PesagemRetorno.recordCount(), 1);
    // Estorno is false again after the reversal.
    EXPECT_FALSE(f.Estorno);
    EXPECT_TRUE(f.pesagemAberta());   // reopened after the reversal
}

TEST_F(StationReversalTest, ReturnFormKeepsItsPrinterPortAndPrintsSecondCopiesOnlyForAPersonWithTheRight)
{
    // Declared first, so the current folder is the temporary one before any form reads or writes
    // PORTIMPRESSORA.INI.
    PastaCorrente pasta;
    // The printer: a device file that exists.
    const QString porta = pasta.arquivo(QStringLiteral("etiquetas.prn"));
    // Opening for writing creates the file, so the form finds an existing device file.
    ASSERT_TRUE(QFile(porta).open(QIODevice::WriteOnly));
    {
        // Two sections: the station's with LPT2 and the return form's with the device file. The
        // inner block closes the file before the station reads it.
        QFile ini(pasta.arquivo(QStringLiteral("PORTIMPRESSORA.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[F_PesagemDesossaDetalhe]\nPORTIMPRESSORA=LPT2\n"
                                 "[F_PesagemDesossaRetorno]\nPORTIMPRESSORA=%1\n").arg(porta).toUtf8());
    }
    auto *e = abreEstacao();
    e->dispositivos.FechaTodos();
    auto f = std::make_unique<TF_PesagemDesossaRetorno>(*e);
    f->show();
    QCoreApplication::processEvents();
    // The form takes its port from its own section, not the station's LPT2.
    EXPECT_EQ(f->F_QuarteioImpressora->porta(), porta);
    // The demo's return of order 1021: unit 12.
    ASSERT_EQ(f->retorno.Q_PesagemRetorno.recordCount(), 1);
    const QString numero = db->scalar("SELECT numero_caixa FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 12").toString();
    tecla(f.get(), Qt::Key_F1);
    ASSERT_TRUE(f->pesagemAberta());

    struct Caso
    {
        QString usuario;
        QString motivo;          // typed in the second-copy dialog; empty: the dialog must not open
        QString mensagem;        // what the operator is told, if anything
        int copias;              // second-copy records afterwards
        bool estornado = false;  // another station reverses the return while the dialog is open
    };
    // Supervisor and operator logins come from TestCluster; the passwords are typed from
    // TestCluster::password.
    const QString supervisor = TestCluster::supervisorRole();
    // Operator: refused before the dialog, no copy. Supervisor: one copy with reason 2. Supervisor
    // while the return is deleted: warned, and still one copy, the previous case's, since copias
    // counts all records so far.
    const Caso casos[] = {
        {TestCluster::operatorRole(), QString(),
         QStringLiteral("Usuário sem permissão para emitir segunda via de etiqueta! "
                        "Verifique as permissões no cadastro de funcionário!"), 0},
        {supervisor, QStringLiteral("2"), QString(), 1},
        {supervisor, QStringLiteral("2"),
         QStringLiteral("Este retorno foi estornado enquanto a segunda via era solicitada! Nenhuma etiqueta foi impressa."), 1, true},
    };
    for (const Caso &c : casos) {
        watcher.vistos.clear();
        bool dialogoVia = false;
        // Answers the password dialog with the case's user in upper case, then fills and confirms
        // the second-copy dialog. Any other dialog is rejected.
        watcher.outraJanela = [&](QDialog *d) {
            if (auto *s = qobject_cast<TF_VerificaSenha *>(d)) {
                s->Usuario->setText(c.usuario.toUpper());
                QTest::keyClicks(s->Senha, TestCluster::password(c.usuario));
                QTest::keyClick(s->Senha, Qt::Key_Return);
            } else if (auto *v = qobject_cast<TF_Impressao2Via *>(d)) {
                dialogoVia = true;
                // The second-copy dialog must be about unit 12, the return's lot.
                EXPECT_EQ(v->idLoteEntrada.toLongLong(), 12);
                v->edtMotivo->setText(c.motivo);
                // The delete runs before the confirm button, so the form's check after the dialog
                // finds the return gone.
                if (c.estornado)
                    db->exec("DELETE FROM norda_pec.entrada_desossa_retorno WHERE id_lote_entrada_retorno = 12");
                v->SpeedButton2->click();
            } else {
                d->reject();
            }
        };
        // F10 asks for a second copy of the selected return.
        tecla(f.get(), Qt::Key_F10);
        // Waits up to 30 s until TGeraEtiquetaTesteira reports no run in progress, so the file and
        // the copy count are checked after printing ends.
        ASSERT_TRUE(QTest::qWaitFor([] { return TGeraEtiquetaTesteira::EmExecucao() == 0; }, 30000));
        // The dialog opens exactly in the cases with a reason, the supervisor's.
        EXPECT_EQ(dialogoVia, !c.motivo.isEmpty()) << c.usuario.toStdString();
        if (!c.mensagem.isEmpty())
            EXPECT_TRUE(watcher.textos().join("|").contains(c.mensagem)) << watcher.textos().join("|").toStdString();
        EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pcp.segunda_via WHERE id_lote_entrada = 12").toInt(), c.copias);
        // Reader and weighing are given back.
        EXPECT_TRUE(f->pesagemAberta());
    }
    // The single copy record holds reason 2 and this form's terminal name.
    EXPECT_EQ(db->scalar("SELECT id_motivo_segunda_via || '/' || estacao FROM norda_pcp.segunda_via"
                         " WHERE id_lote_entrada = 12").toString(),
              QStringLiteral("2/") + f->nomeTerminal);
    // The printer file holds unit 12's box number, so the label went to the form's port.
    EXPECT_TRUE(pasta.le(QStringLiteral("etiquetas.prn")).contains(numero.toLatin1()))
        << pasta.le("etiquetas.prn").constData() << " / " << watcher.textos().join("|").toStdString();

    // The port goes back to the form's own section when it closes; the station's stays.
    f->F_QuarteioImpressora->setPorta(QStringLiteral("COM2"));
    f->close();
    // Destroying the form after close; the ini file is read only afterwards.
    f.reset();
    const QByteArray ini = pasta.le(QStringLiteral("PORTIMPRESSORA.INI"));
    EXPECT_TRUE(ini.contains("PORTIMPRESSORA=COM2")) << ini.constData();
    EXPECT_TRUE(ini.contains("PORTIMPRESSORA=LPT2")) << ini.constData();
}

TEST_F(StationReversalTest, ReturnFormReadsTheNewestPacketAfterTheScalesWait)
{
    auto *e = abreEstacao();
    e->dispositivos.FechaTodos();
    // A wait of 1500 ms is set on the station before the form is built from it. The check at 300
    // ms must still see 0.000, and later only 4.500 is read, never 3.000.
    e->parametroPeriferico.TempoEspera = 1500;
    TF_PesagemDesossaRetorno f(*e);
    f.show();
    QCoreApplication::processEvents();
    tecla(&f, Qt::Key_F1);
    f.edtManualID->setText(QStringLiteral("20000013"));
    f.ProcessaEtiqueta();
    // Reading must be open, or the packets below would be ignored for that reason alone.
    ASSERT_TRUE(f.leitura.Pesando);
    balanca.escreve(pacoteBalanca('O', 3000));
    balanca.escreve(pacoteBalanca('O', 4500));
    // Both packets arrived; neither is read before the wait is over.
    QTest::qWait(300);
    EXPECT_EQ(f.lblPesoBruto->text(), QStringLiteral("0.000"));
    // Then only the newest is read.
    EXPECT_TRUE(EsperaAte([&] { return f.lblPesoBruto->text() != QStringLiteral("0.000"); }, 8000));
    EXPECT_EQ(f.lblPesoBruto->text(), QStringLiteral("4.500"));
}

// Pictures of the reversal dialog, the return form and the return reversal, for a
// person to look at:  ENTRADA_SCREENSHOT_DIR=/tmp/shots ./run test -R ReversalScreenshots
TEST_F(StationReversalTest, ReversalScreenshots)
{
    // Without the variable the test is skipped, so ordinary runs save no files.
    const QString pasta = qEnvironmentVariable("ENTRADA_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        GTEST_SKIP() << "set ENTRADA_SCREENSHOT_DIR";
    QDir().mkpath(pasta);
    auto *e = abreEstacao();

    EtiquetaEstorno r;
    // The label reversal dialog for order 1021, with the station as the last argument.
    TF_PesagemDesossaDetalheEstorno estorno(r, 1021, 1, e);
    estorno.show();
    QTest::qWait(50);
    estorno.chkManual->setChecked(true);
    // A typed code is processed; once it is recognised, the reversal button must be enabled.
    estorno.processaCodigo(QStringLiteral("R000000000000511"));
    QTest::qWait(50);
    EXPECT_TRUE(estorno.SpeedButton2->isEnabled());
    EXPECT_TRUE(estorno.grab().save(QDir(pasta).filePath(QStringLiteral("estorno-etiqueta.png"))));
    estorno.reject();

    e->dispositivos.FechaTodos();
    TF_PesagemDesossaRetorno retorno(*e);
    retorno.show();
    QTest::qWait(50);
    tecla(&retorno, Qt::Key_F1);
    retorno.edtManualID->setText(QStringLiteral("20000013"));
    retorno.ProcessaEtiqueta();
    // A stable 11.500 kg packet, so the picture shows the form with confirm enabled.
    balanca.escreve(pacoteBalanca('E', 11500));
    EsperaAte([&] { return retorno.btnConfirma->isEnabled(); });
    QTest::qWait(50);
    EXPECT_TRUE(retorno.grab().save(QDir(pasta).filePath(QStringLiteral("retorno.png"))));

    // The return reversal, built over the return form.
    TF_PesagemDesossaRetornoEstorno estornoRetorno(retorno, &retorno);
    estornoRetorno.show();
    QTest::qWait(50);
    EXPECT_TRUE(estornoRetorno.grab().save(QDir(pasta).filePath(QStringLiteral("retorno-estorno.png"))));
    // Each dialog is rejected before the picture's objects go out of scope.
    estornoRetorno.reject();
    retorno.reject();
}
