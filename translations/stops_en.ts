<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ParadaProducao</name>
    <message>
        <source>A parada não pode ser gravada dentro de outra transação.</source>
        <translation>The stop cannot be written inside another transaction.</translation>
    </message>
    <message>
        <source>Parada %1 não encontrada.</source>
        <translation>Stop %1 not found.</translation>
    </message>
    <message>
        <source>Nenhuma parada aberta com motivo escolhido.</source>
        <translation>No open stop with a chosen reason.</translation>
    </message>
    <message>
        <source>A parada %1 já não está aberta.</source>
        <translation>Stop %1 is no longer open.</translation>
    </message>
</context>
<context>
    <name>TF_ControleParadaProducao</name>
    <message>
        <source>Controle Parada Produção</source>
        <translation>Production Stop Control</translation>
    </message>
    <message>
        <source>&amp;Voltar</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Logoff</source>
        <translation>&amp;Log off</translation>
    </message>
    <message>
        <source>Logoff na aplicação</source>
        <translation>Log off the application</translation>
    </message>
    <message>
        <source>Estação de Trabalho Parada</source>
        <translation>Workstation Stopped</translation>
    </message>
    <message>
        <source>Parado desde</source>
        <translation>Stopped since</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Estação de Trabalho</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Erro na inserção da Parada!</source>
        <translation>Error recording the Stop!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe Ordem de Produção Ativa.</source>
        <translation>ATTENTION! There is no active Production Order.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É obrigatório informar o motivo da parada!</source>
        <translation>ATTENTION! The reason for the stop is required!</translation>
    </message>
    <message>
        <source>Erro ao gravar o motivo da parada!</source>
        <translation>Error saving the reason for the stop!</translation>
    </message>
    <message>
        <source>Confirma o Logoff da Aplicação?</source>
        <translation>Confirm logging off the Application?</translation>
    </message>
</context>
</TS>
