/*
 * Reads and rewrites the port files as whole lists of lines. leLinhas loads a file only when it is
 * a regular file owned by this user or by root and not writable by everyone. gravaLinhas replaces
 * the file through QSaveFile. Both INI functions treat a "[PORTA]" line as a section boundary.
 * This lets the port dialog's line and the INI sections share PORT.INI. The selected-port
 * functions touch only "[PORTA]" lines, and the INI functions touch only key lines of one section
 * or add that section.
 */
#include "ArquivoPortaImpressao.h"

#include "SaidaImpressora.h"
#include "data/ModuleError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The marker includes its trailing space; ehPorta also accepts a bare "[PORTA]" line in any case.
const QLatin1String MarcaPorta("[PORTA] ");

// The file's lines without their line breaks; empty when it is missing or not to be trusted.
QStringList leLinhas(const QString &arquivo, bool *existe = nullptr)
{
    if (existe)
        *existe = false;
    struct stat st;
    const QByteArray nome = QFile::encodeName(arquivo);
    // A missing file, a directory or a device yields an empty list.
    if (::stat(nome.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    if ((st.st_uid != ::geteuid() && st.st_uid != 0) || (st.st_mode & S_IWOTH))
        return {};
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    if (existe)
        *existe = true;
    QString texto = QString::fromUtf8(f.readAll());
    // Carriage returns are dropped so that CRLF files split alike, and the empty piece after a
    // final break is removed. For example, "a\r\nb\r\n" gives ["a", "b"].
    texto.remove(QLatin1Char('\r'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

void gravaLinhas(const QString &arquivo, const QStringList &linhas, bool quebraFinal)
{
    QSaveFile f(arquivo);
    QByteArray dados = linhas.join(QLatin1Char('\n')).toUtf8();
    if (quebraFinal && !linhas.isEmpty())
        dados += '\n';
    // QSaveFile replaces the file only on a complete commit; any failure throws with the native
    // path and Qt's error text.
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw ModuleError(Etiquetas::tr("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(arquivo)
                          + QStringLiteral(": ") + f.errorString());
}

bool ehPorta(const QString &linha)
{
    return linha.startsWith(MarcaPorta, Qt::CaseInsensitive) || linha.trimmed().compare(QLatin1String("[PORTA]"), Qt::CaseInsensitive) == 0;
}

// "[name]" of a section header, null for other lines.
QString secaoDaLinha(const QString &linha)
{
    const QString t = linha.trimmed();
    // For example, "  [Balanca] " gives "Balanca", while port lines never count as section
    // headers.
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')) && !ehPorta(linha))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

} // namespace

namespace ArquivoPortaImpressao {

QString caminhoPortIni()
{
    return QDir::current().filePath(QStringLiteral("PORT.INI"));
}

QString caminhoPortImpressoraIni()
{
    return QDir::current().filePath(QStringLiteral("PORTIMPRESSORA.INI"));
}

QString lePortaSelecionada(const QString &arquivo)
{
    for (const QString &linha : leLinhas(arquivo))
        if (ehPorta(linha))
            return linha.mid(MarcaPorta.size() - 1).trimmed();
    return QString();
}

void gravaPortaSelecionada(const QString &porta, const QString &arquivo)
{
    QStringList linhas = leLinhas(arquivo);
    // Every port line is dropped, duplicates included, so the file ends up with exactly one.
    linhas.erase(std::remove_if(linhas.begin(), linhas.end(), ehPorta), linhas.end());
    linhas.prepend(MarcaPorta + porta);
    // The dialog's line alone ends without a line break.
    gravaLinhas(arquivo, linhas, linhas.size() > 1);
}

QString leValor(const QString &arquivo, const QString &secao, const QString &chave, const QString &padrao)
{
    bool naSecao = false;
    for (const QString &linha : leLinhas(arquivo)) {
        const QString s = secaoDaLinha(linha);
        if (!s.isNull() || ehPorta(linha)) {
            naSecao = s.compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int igual = linha.indexOf(QLatin1Char('='));
        // A key needs a non-empty name before its '=', so lines without '=' or starting with it
        // never match; the first match in the section wins.
        if (naSecao && igual > 0 && linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return padrao;
}

void gravaValor(const QString &arquivo, const QString &secao, const QString &chave, const QString &valor)
{
    QStringList linhas = leLinhas(arquivo);
    const QString nova = chave + QLatin1Char('=') + valor;
    int inicio = -1;
    int fim = linhas.size();
    // Finds the first header with the section's name; the next header or port line after it marks
    // the end, or the end of the file when there is none.
    for (int i = 0; i < linhas.size(); ++i) {
        const QString s = secaoDaLinha(linhas[i]);
        if (s.isNull() && !ehPorta(linhas[i]))
            continue;
        if (inicio >= 0) {
            fim = i;
            break;
        }
        if (s.compare(secao, Qt::CaseInsensitive) == 0)
            inicio = i;
    }
    if (inicio < 0) {
        // A missing section is appended at the end of the file together with the key.
        linhas << QLatin1Char('[') + secao + QLatin1Char(']') << nova;
    } else {
        int i = inicio + 1;
        for (; i < fim; ++i) {
            const int igual = linhas[i].indexOf(QLatin1Char('='));
            if (igual > 0 && linhas[i].left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
                // Only the first matching key line is replaced, so later duplicates stay as they
                // were.
                linhas[i] = nova;
                break;
            }
        }
        if (i == fim) {
            // After the section's last key, before the blank lines that part it from the next.
            int j = fim;
            // Example: with lines "[A]", "k=1", "", "[B]", inicio is 0 and fim is 3. j stops at 2,
            // so the new key lands after "k=1" and the blank line stays before "[B]".
            while (j > inicio + 1 && linhas[j - 1].trimmed().isEmpty())
                --j;
            linhas.insert(j, nova);
        }
    }
    // The file written here always ends with a line break.
    gravaLinhas(arquivo, linhas, true);
}

} // namespace ArquivoPortaImpressao
