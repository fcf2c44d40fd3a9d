<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ProdutoEstacao</name>
    <message>
        <source>&apos;%1&apos; não é um código de produto válido.</source>
        <translation>&apos;%1&apos; is not a valid product code.</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!</source>
        <translation>This Product is not registered as Raw Material in PO %1! Please check!</translation>
    </message>
    <message>
        <source>Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!</source>
        <translation>This Product does not belong to Family %1 or is not the product selected in the Production Order!</translation>
    </message>
    <message>
        <source>O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!</source>
        <translation>Product %1 is not registered as Raw Material in PO %2! Please check!</translation>
    </message>
    <message>
        <source>O Produto %1 não pertence à Família %2</source>
        <translation>Product %1 does not belong to Family %2</translation>
    </message>
</context>
<context>
    <name>RegrasModoEntrada</name>
    <message>
        <source>Terminal: %1. É necessário configurar a porta da Balança em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. The Scale port must be configured in Production Parameters!!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar o IP da Balança em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. The Scale IP must be configured in Production Parameters!!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. The Reader port must be configured in Production Parameters!!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalhe</name>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Detalhes Entrada Produção</source>
        <translation>Production Entry Details</translation>
    </message>
    <message>
        <source>&amp;Leitor</source>
        <translation>&amp;Reader</translation>
    </message>
    <message>
        <source>Configurar a porta do leitor</source>
        <translation>Set up the reader port</translation>
    </message>
    <message>
        <source>&amp;Impressora</source>
        <translation>&amp;Printer</translation>
    </message>
    <message>
        <source>Impressora de etiquetas de quarteio</source>
        <translation>Quartering label printer</translation>
    </message>
    <message>
        <source>&amp;Retornar Matéria-Prima</source>
        <translation>&amp;Return Raw Material</translation>
    </message>
    <message>
        <source>Retornar matéria-prima para a câmara</source>
        <translation>Return raw material to the cold room</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Load GRF</translation>
    </message>
    <message>
        <source>Carregar gráficos na impressora</source>
        <translation>Load graphics into the printer</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Production Order</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Forma Entrada</source>
        <translation>Entry Mode</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Leitor e Balança</source>
        <translation>Reader and Scale</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Aguardando Pesagem ...</source>
        <translation>Waiting for Weighing ...</translation>
    </message>
    <message>
        <source>Peso Confirmado!</source>
        <translation>Weight Confirmed!</translation>
    </message>
    <message>
        <source>Mensagem de Leitura</source>
        <translation>Reading Message</translation>
    </message>
    <message>
        <source>.. Aguarde executando validações</source>
        <translation>.. Please wait, running validations</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Produto &lt;Ctrl+F3&gt;</source>
        <translation>Product &lt;Ctrl+F3&gt;</translation>
    </message>
    <message>
        <source>Lote&lt;Ctrl+F2&gt;</source>
        <translation>Lot&lt;Ctrl+F2&gt;</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Typification</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Storage Address</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Tara Carretilha</source>
        <translation>Trolley Tare</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook Rack</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Hook Rack Tare</translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation>Rocker</translation>
    </message>
    <message>
        <source>Recipiente</source>
        <translation>Container</translation>
    </message>
    <message>
        <source>Varas</source>
        <translation>Rods</translation>
    </message>
    <message>
        <source>Vara</source>
        <translation>Rod</translation>
    </message>
    <message>
        <source>Total Tara</source>
        <translation>Total Tare</translation>
    </message>
    <message>
        <source>&amp;Pesagem Automática</source>
        <translation>&amp;Automatic Weighing</translation>
    </message>
    <message>
        <source>Pesagem Manual</source>
        <translation>Manual Weighing</translation>
    </message>
    <message>
        <source>Leitura</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>F5 - &amp;Confirma</source>
        <translation>F5 - &amp;Confirm</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Starts Reading Weights from the Scale</translation>
    </message>
    <message>
        <source>F2-P&amp;roduto</source>
        <translation>F2-P&amp;roduct</translation>
    </message>
    <message>
        <source>F3-&amp;Espécie</source>
        <translation>F3-&amp;Species</translation>
    </message>
    <message>
        <source>F4-&amp;Tipif.</source>
        <translation>F4-&amp;Typif.</translation>
    </message>
    <message>
        <source>F6-&amp;Qual.</source>
        <translation>F6-&amp;Qual.</translation>
    </message>
    <message>
        <source>F7-Pe&amp;so</source>
        <translation>F7-&amp;Weight</translation>
    </message>
    <message>
        <source>F8-&amp;Gancheira</source>
        <translation>F8-&amp;Hook Rack</translation>
    </message>
    <message>
        <source>F9-&amp;Tara</source>
        <translation>F9-&amp;Tare</translation>
    </message>
    <message>
        <source>F10-&amp;Ultima</source>
        <translation>F10-&amp;Last</translation>
    </message>
    <message>
        <source>Alt+F10-Et&amp;iq.</source>
        <translation>Alt+F10-Lab&amp;el</translation>
    </message>
    <message>
        <source>F11-&amp;Lote</source>
        <translation>F11-&amp;Lot</translation>
    </message>
    <message>
        <source>Alt+F12-Parar</source>
        <translation>Alt+F12-Stop</translation>
    </message>
    <message>
        <source>Parar Produção</source>
        <translation>Stop Production</translation>
    </message>
    <message>
        <source>Registrado</source>
        <translation>Recorded</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>O.P.</source>
        <translation>P.O.</translation>
    </message>
    <message>
        <source>Dia</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>A Ordem de Produção %1 (O.P. %2) não está disponível para pesagem nesta estação.
Verifique a linha, a data, o processo e a situação da ordem.</source>
        <translation>Production Order %1 (P.O. %2) is not available for weighing at this station.
Check the line, the date, the process and the order status.</translation>
    </message>
    <message>
        <source>Etiqueta Reprocesso</source>
        <translation>Reprocessing Label</translation>
    </message>
    <message>
        <source>Etiqueta Rastreabilidade</source>
        <translation>Traceability Label</translation>
    </message>
    <message>
        <source>Entrada da Desossa - Código de Barras</source>
        <translation>Deboning Entry - Barcode</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Barcode:</translation>
    </message>
    <message>
        <source>Porta do Leitor</source>
        <translation>Reader Port</translation>
    </message>
    <message>
        <source>Porta serial do leitor:</source>
        <translation>Reader serial port:</translation>
    </message>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Waiting for Weighing</translation>
    </message>
    <message>
        <source>Valor da tara carretilha não pode ser menor que zero!</source>
        <translation>The trolley tare cannot be less than zero!</translation>
    </message>
    <message>
        <source>Valor da tara gancheira não pode ser menor que zero!</source>
        <translation>The hook rack tare cannot be less than zero!</translation>
    </message>
    <message>
        <source>Está iniciado a leitura de Etiquetas da Rastreabilidade!<byte value="xd"/>Termine esse processo para poder alterar a gancheira!</source>
        <translation>Traceability label reading is in progress!<byte value="xd"/>Finish it before changing the hook rack!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!</source>
        <translation>The Hook Rack tare was fixed in the parameters with the current value for the product entered!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual!</source>
        <translation>The Hook Rack tare was fixed in the parameters with the current value!</translation>
    </message>
    <message>
        <source>A tara da Carretilha foi fixada nos parâmetros com o valor atual!</source>
        <translation>The Trolley tare was fixed in the parameters with the current value!</translation>
    </message>
    <message>
        <source>Produto não possui tara balancim cadastrada!</source>
        <translation>The product has no rocker tare registered!</translation>
    </message>
    <message>
        <source>É Necessário informar o produto!</source>
        <translation>The product must be entered!</translation>
    </message>
    <message>
        <source>Este Lote não pertence à Família %1!</source>
        <translation>This Lot does not belong to Family %1!</translation>
    </message>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>Weighing cannot be opened! Raw Material Lot already closed! </translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error in the Generic Weighing Routine. Error:</translation>
    </message>
    <message>
        <source>LEITURA FECHADA</source>
        <translation>READING CLOSED</translation>
    </message>
    <message>
        <source>RETIRE A CARGA DA BALANÇA</source>
        <translation>REMOVE THE LOAD FROM THE SCALE</translation>
    </message>
    <message>
        <source>ESTÁVEL - PRONTA PARA PESAR</source>
        <translation>STABLE - READY TO WEIGH</translation>
    </message>
    <message>
        <source>INSTÁVEL - AGUARDE</source>
        <translation>UNSTABLE - WAIT</translation>
    </message>
    <message>
        <source>PRONTA - COLOQUE A CARGA</source>
        <translation>READY - PUT THE LOAD ON</translation>
    </message>
    <message>
        <source>Existem %1 Etiquetas da Rastreabilidade lidas!</source>
        <translation>%1 traceability labels have been read!</translation>
    </message>
    <message>
        <source>A quantidade mínima deve ser %1!</source>
        <translation>The minimum quantity is %1!</translation>
    </message>
</context>
<context>
    <name>TotaisEstacao</name>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Leitor/Bal</source>
        <translation>Reader/Scale</translation>
    </message>
</context>
<context>
    <name>ConfirmacaoPesagem</name>
    <message>
        <source>Peso inválido! O peso a gravar deve ser maior que zero.</source>
        <translation>Invalid weight! The weight to record must be above zero.</translation>
    </message>
    <message>
        <source>Peso inválido: &quot;%1&quot;! Informe o peso em quilos, com até três casas decimais (ex.: 12,345).</source>
        <translation>Invalid weight: &quot;%1&quot;! Enter the weight in kilograms, with at most three decimals (e.g. 12.345).</translation>
    </message>
    <message>
        <source>Peso inválido! O peso máximo é 99.999,999 kg.</source>
        <translation>Invalid weight! The maximum weight is 99,999.999 kg.</translation>
    </message>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>Weighing must be opened first! </translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>The product must be given!</translation>
    </message>
    <message>
        <source>Produto não permitido!&#xd;O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este produto não foi recepcionado!</source>
        <translation>Product not allowed!&#xd;Raw-material lot %1 of Production Order %2 is tied to reception [%3] and this product was not received!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Ordem de Produção já conclúida! </source>
        <translation>Operation not allowed! Production order already concluded! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! </source>
        <translation>Operation not allowed! Read the label before weighing! </translation>
    </message>
    <message>
        <source>É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!</source>
        <translation>The traceability barcode is required for the Reader/Scale entry mode!</translation>
    </message>
    <message>
        <source>É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!</source>
        <translation>Choose the Reader/Scale entry mode to read a third-party label with a composite product!</translation>
    </message>
    <message>
        <source>Informe a &quot;Forma de Entrada&quot; para continuar !</source>
        <translation>Choose the &quot;Entry Mode&quot; to continue !</translation>
    </message>
    <message>
        <source>Operação não Permitida! Quantidade de peças esgotada! </source>
        <translation>Operation not allowed! No pieces left! </translation>
    </message>
    <message>
        <source>É necessário informar o Lote!!!</source>
        <translation>The lot must be given!!!</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 acima do peso máximo %2</source>
        <translation>Invalid Weight !!! %1 above the maximum weight %2</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 abaixo do peso mínimo %2</source>
        <translation>Invalid Weight !!! %1 below the minimum weight %2</translation>
    </message>
    <message>
        <source>Valor da tara gancheira não pode ser menor que zero!</source>
        <translation>The hook-rack tare cannot be below zero!</translation>
    </message>
    <message>
        <source>Valor da tara carretilha não pode ser menor que zero!</source>
        <translation>The trolley tare cannot be below zero!</translation>
    </message>
    <message>
        <source>Etiqueta não impressa.</source>
        <translation>Label not printed.</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problems confirming the process. Process cancelled!</translation>
    </message>
    <message>
        <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!</source>
        <translation>%1 labels were read, but the hook rack was given %2 pieces!</translation>
    </message>
    <message>
        <source>Cancele a operação ou complete a leitura!</source>
        <translation>Cancel the operation or finish reading!</translation>
    </message>
</context>
<context>
    <name>GravacaoPesagem</name>
    <message>
        <source>Operação não Permitida! Ordem de Produção já conclúida! </source>
        <translation>Operation not allowed! Production order already concluded! </translation>
    </message>
    <message>
        <source>Etiqueta já lida na Desossa!</source>
        <translation>Label already read at deboning!</translation>
    </message>
    <message>
        <source>Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva!</source>
        <translation>The product&apos;s tare cannot be below zero! Check the product&apos;s packaging, individual and collective!</translation>
    </message>
    <message>
        <source>Esta etiqueta ja foi expedida no sistema!!</source>
        <translation>This label has already been shipped!!</translation>
    </message>
</context>
<context>
    <name>RegrasRendimento</name>
    <message>
        <source>O produto </source>
        <translation>The product </translation>
    </message>
    <message>
        <source> não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation> does not belong to the Hindquarter family!. Check the Yield Parameters!!</translation>
    </message>
    <message>
        <source> não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation> does not belong to the PA family!. Check the Yield Parameters!!</translation>
    </message>
    <message>
        <source> não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation> does not belong to the Forequarter family!. Check the Yield Parameters!!</translation>
    </message>
    <message>
        <source>Produto não permitido porque não pertence à Família %1!</source>
        <translation>Product not allowed because it does not belong to the %1 family!</translation>
    </message>
    <message>
        <source>Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!</source>
        <translation>Lot does not exist or is not allowed for the user or cattle species. Check the lot register!!!</translation>
    </message>
    <message>
        <source>Lote Informado não permitido para o usuário ou Espécie de Gado código %1. Checar Cadastro de permissões do Lote e Espécies de Gado!!!</source>
        <translation>The lot given is not allowed for the user or cattle species code %1. Check the lot permissions and cattle species!!!</translation>
    </message>
</context>
</TS>
