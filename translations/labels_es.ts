<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>Etiquetas</name>
    <message>
        <source>Parâmetro (</source>
        <translation>Parámetro (</translation>
    </message>
    <message>
        <source>) informado no SQL do Layout de Etiqueta (</source>
        <translation>) informado en el SQL del Layout de Etiqueta (</translation>
    </message>
    <message>
        <source>) não previsto na Rotina de Impressão</source>
        <translation>) no previsto en la Rutina de Impresión</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro </source>
        <translation>Atención Problemas en el parámetro </translation>
    </message>
    <message>
        <source> com valor </source>
        <translation> con valor </translation>
    </message>
    <message>
        <source> e tipo de dados </source>
        <translation> y tipo de datos </translation>
    </message>
    <message>
        <source>Layout Etiqueta (</source>
        <translation>Layout Etiqueta (</translation>
    </message>
    <message>
        <source>) não localizado. Por favor verifique.</source>
        <translation>) no encontrado. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (</source>
        <translation>El campo Comando SQL del Layout Etiqueta (</translation>
    </message>
    <message>
        <source>) está vazio. Por favor verifique.</source>
        <translation>) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Código ZPL 203 dpi do Layout Etiqueta (</source>
        <translation>El campo Código ZPL 203 dpi del Layout Etiqueta (</translation>
    </message>
    <message>
        <source>O campo Código ZPL 300 dpi do Layout Etiqueta (</source>
        <translation>El campo Código ZPL 300 dpi del Layout Etiqueta (</translation>
    </message>
    <message>
        <source>O campo Código ZPL 600 dpi do Layout Etiqueta (</source>
        <translation>El campo Código ZPL 600 dpi del Layout Etiqueta (</translation>
    </message>
    <message>
        <source>Resolução de impressora (</source>
        <translation>Resolución de impresora (</translation>
    </message>
    <message>
        <source>) inválida para o Layout Etiqueta (</source>
        <translation>) inválida para el Layout Etiqueta (</translation>
    </message>
    <message>
        <source>). Por favor verifique.</source>
        <translation>). Por favor verifique.</translation>
    </message>
    <message>
        <source>Campo &apos;</source>
        <translation>Campo &apos;</translation>
    </message>
    <message>
        <source>&apos; não encontrado.</source>
        <translation>&apos; no encontrado.</translation>
    </message>
    <message>
        <source>O Layout Informado(</source>
        <translation>El Layout Informado(</translation>
    </message>
    <message>
        <source>) encontra-se inativo! Por favor, verifique!</source>
        <translation>) se encuentra inactivo! Por favor, verifique!</translation>
    </message>
    <message>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (</source>
        <translation>Etiqueta no impresa, haga el pesaje nuevamente.Layout (</translation>
    </message>
    <message>
        <source>) ! Parametros: </source>
        <translation>) ! Parámetros: </translation>
    </message>
    <message>
        <source>Total parametros: </source>
        <translation>Total parámetros: </translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !<byte value="xd"/></source>
        <translation>Error al Imprimir Etiqueta. Verifique el Lay-Out de Impresión !<byte value="xd"/></translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!</source>
        <translation>¡Es necesario configurar el Layout de Etiqueta en el registro Destino de Faena!!!</translation>
    </message>
    <message>
        <source>O Layout (</source>
        <translation>El Layout (</translation>
    </message>
    <message>
        <source>) encontra-se inativo! Por favor, verifique! </source>
        <translation>) se encuentra inactivo! Por favor, verifique! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!</source>
        <translation>¡Es necesario configurar el Layout de Etiqueta en el Registro de Línea de Producción!!!</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta </source>
        <translation>Problemas al abrir la conexión con el puerto </translation>
    </message>
    <message>
        <source> da impressora !</source>
        <translation> de la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;</source>
        <translation>Problemas al acceder al archivo de impresión &quot;</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;</source>
        <translation>Problemas al leer el archivo de impresión &quot;</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta </source>
        <translation>Problemas al abrir el puerto </translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problemas al enviar datos a la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>Problemas al cerrar la conexión con la impresora !</translation>
    </message>
    <message>
        <source>Impressora Padrão não localizada !<byte value="xd"/>Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da Impressora selecionando por exemplo a porta &quot;LPT1&quot;!</source>
        <translation>Impresora Predeterminada no encontrada !<byte value="xd"/>Si no existe impresora Predeterminada instale una o use impresión directa al puerto de la Impresora seleccionando por ejemplo el puerto &quot;LPT1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao adicionar a impressão na fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; </source>
        <translation>Problemas al agregar la impresión a la cola de Impresión!<byte value="xd"/><byte value="xd"/>Código Técnico del Error =&gt; </translation>
    </message>
    <message>
        <source>Problemas ao transferir dados da impressão para fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; </source>
        <translation>Problemas al transferir datos de la impresión a la cola de Impresión!<byte value="xd"/><byte value="xd"/>Código Técnico del Error =&gt; </translation>
    </message>
    <message>
        <source>Problemas ao escalonar impressão na fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; </source>
        <translation>Problemas al programar la impresión en la cola de Impresión!<byte value="xd"/><byte value="xd"/>Código Técnico del Error =&gt; </translation>
    </message>
    <message>
        <source>O arquivo de impressão &quot;</source>
        <translation>El archivo de impresión &quot;</translation>
    </message>
    <message>
        <source>&quot; já existe!</source>
        <translation>&quot; ya existe!</translation>
    </message>
    <message>
        <source>Problemas ao criar o arquivo de impressão &quot;</source>
        <translation>Problemas al crear el archivo de impresión &quot;</translation>
    </message>
    <message>
        <source>Problemas ao gravar o arquivo de impressão &quot;</source>
        <translation>Problemas al grabar el archivo de impresión &quot;</translation>
    </message>
    <message>
        <source>Não foi possível preparar a pasta privada dos arquivos de impressão.</source>
        <translation>No fue posible preparar la carpeta privada de los archivos de impresión.</translation>
    </message>
    <message>
        <source>A etiqueta do Layout Etiqueta (</source>
        <translation>La etiqueta del Layout Etiqueta (</translation>
    </message>
    <message>
        <source>) passa do tamanho máximo de </source>
        <translation>) supera el tamaño máximo de </translation>
    </message>
    <message>
        <source> caracteres ao substituir os campos. Por favor verifique.</source>
        <translation> caracteres al sustituir los campos. Por favor verifique.</translation>
    </message>
</context>
</TS>
