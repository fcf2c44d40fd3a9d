<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Database</name>
    <message>
        <source>Sem conexão com o banco de dados. Verifique a rede e tente novamente; os dados ainda não gravados continuam na tela.</source>
        <translation>No connection to the database. Check the network and try again; the data not yet saved is still on the screen.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu e foi restabelecida. A última operação não foi gravada: repita-a.</source>
        <translation>The database connection dropped and was re-established. The last operation was not saved: repeat it.</translation>
    </message>
    <message>
        <source>O banco de dados foi atualizado enquanto a estação estava aberta. A última operação não foi gravada: repita-a.</source>
        <translation>The database was updated while the station was open. The last operation was not saved: repeat it.</translation>
    </message>
    <message>
        <source>A gravação foi desfeita pelo banco de dados: um comando anterior da mesma transação falhou. Nada foi gravado.</source>
        <translation>The database undid the save: an earlier command of the same transaction failed. Nothing was saved.</translation>
    </message>
    <message>
        <source>A transação já foi encerrada.</source>
        <translation>The transaction has already ended.</translation>
    </message>
</context>
<context>
    <name>CachedDataSet</name>
    <message>
        <source>O registro foi alterado ou excluído por outro usuário. Atualize a tela e repita a alteração.</source>
        <translation>The record was changed or deleted by another user. Refresh the screen and repeat the change.</translation>
    </message>
    <message>
        <source>A gravação alteraria %1 registros em vez de um. Nada foi gravado.</source>
        <translation>The save would change %1 records instead of one. Nothing was saved.</translation>
    </message>
</context>
</TS>
