<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>El puerto de comunicación configurado &quot;%1&quot; no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.&#13;Entre em contato com o suporte técnico!</source>
        <translation>Dispositivo desconocido.&#13;Póngase en contacto con el soporte técnico.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2&#13;%3</source>
        <translation>No fue posible abrir el puerto de comunicación &quot;%1:%2&#13;%3</translation>
    </message>
    <message>
        <source>Endereço ou porta da balança não informados.</source>
        <translation>Dirección o puerto de la balanza no informados.</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no encontrada! ¡Verifique que la balanza esté encendida y conectada a la estación de trabajo!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No hay balanzas configuradas. Por favor verifique.</translation>
    </message>
    <message>
        <source>A porta TCP deve estar entre 1 e 65535.</source>
        <translation>El puerto TCP debe estar entre 1 y 65535.</translation>
    </message>
</context>
<context>
    <name>TComPort</name>
    <message>
        <source>Porta não informada.</source>
        <translation>Puerto no informado.</translation>
    </message>
</context>
</TS>
