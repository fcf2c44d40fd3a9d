<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>The configured communication port &quot;%1&quot; does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.&#13;Entre em contato com o suporte técnico!</source>
        <translation>Unknown device.&#13;Please contact technical support!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2&#13;%3</source>
        <translation>Could not open the communication port &quot;%1:%2&#13;%3</translation>
    </message>
    <message>
        <source>Endereço ou porta da balança não informados.</source>
        <translation>Scale address or port not set.</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Attention! Scale not found! Check that the scale is switched on and connected to the workstation!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>ATTENTION! No scales are configured. Please check.</translation>
    </message>
    <message>
        <source>A porta TCP deve estar entre 1 e 65535.</source>
        <translation>The TCP port must be between 1 and 65535.</translation>
    </message>
</context>
<context>
    <name>TComPort</name>
    <message>
        <source>Porta não informada.</source>
        <translation>No port given.</translation>
    </message>
</context>
</TS>
