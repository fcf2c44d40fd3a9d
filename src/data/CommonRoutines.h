#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

class CachedDataSet;
class Query;
class QWidget;

// Small database facts and helpers that every window uses; each runs its own
// statement on the module's connection.
// The server's clock: the current instant cut to the second, at the plant's UTC offset
// (the database session's time zone), so its date is the plant's date.
QDateTime DataHoraServidor();
QString UsuarioBanco();
QVariant EmpresaAtual();
double ProximoSequencial(const QString &sequence);
QVariant LeConfig(const QString &column);
QVariant BuscaValor(const QString &table, const QString &expression, const QString &keyColumn,
                    const QVariant &keyValue, const QString &condition = QString());
QStringList BuscaValorSql(const QString &table, const QString &expression, const QString &keyColumn,
                          const QString &condition);
QString NomeEmpresa(double empresa);
QImage LogotipoEmpresa();
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant &value);
void AtualizaUsoLayout(const QString &databaseName, double idLayout);
QString LeParametrosSessao();
QString ObtemNomeTerminal();
QString SubstituiTexto(const QString &text, const QString &oldPart, const QString &newPart);
void SubstituiNoSQL(Query &query, const QString &marker, const QString &replacement);
QString HexParaTexto(const QByteArray &hex);
void HabilitaControles(QWidget *container, bool enable);
bool RegistroAlterado(const CachedDataSet *dataset);

// The computer name as the terminal rule sees it (at most 15 characters).
QString NomeComputador();
