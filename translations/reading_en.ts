<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>LeituraCodigoBarras</name>
    <message>
        <source>Etiqueta Inexistente!</source>
        <translation>Label does not exist!</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>Invalid barcode!</translation>
    </message>
    <message>
        <source>Etiqueta inválida!</source>
        <translation>Invalid label!</translation>
    </message>
    <message>
        <source>Código de Barras com Origem (%1) Inválida!</source>
        <translation>Barcode with invalid origin (%1)!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (%1) Inválida!</source>
        <translation>Barcode with invalid side (%1)!</translation>
    </message>
    <message>
        <source>Registro Abate(%1) Inválido!</source>
        <translation>Invalid slaughter record (%1)!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo Setor: %1! Pelo motivo: %2! Verifique!</source>
        <translation>Operation not allowed! This product was blocked by the department: %1! Reason: %2! Please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Existem etiquetas bloqueadas pelo Setor: %1! Pelo motivo: %2 dentro deste Pallet! Verifique!</source>
        <translation>Operation not allowed! There are labels blocked by the department: %1! Reason: %2 on this pallet! Please check!</translation>
    </message>
    <message>
        <source>Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.</source>
        <translation>No origin is allowed for this production order! Please check.</translation>
    </message>
    <message>
        <source>Não é possível fazer a Entrada dessa MP, a procedência da mesma é &quot;%1&quot; e não está permitida para esta Ordem de Produção! </source>
        <translation>This raw material cannot enter: its origin is &quot;%1&quot;, which this production order does not allow! </translation>
    </message>
    <message>
        <source>Procedências permitidas: (%1)!</source>
        <translation>Allowed origins: (%1)!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! Verifique!</source>
        <translation>Operation not allowed! Product past its expiry date (%1) on this pallet! Please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1)! Verifique!</source>
        <translation>Operation not allowed! Product past its expiry date (%1)! Please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!</source>
        <translation>Operation not allowed! This product was blocked by the production block process on this pallet! Please check!</translation>
    </message>
    <message>
        <source>Operação não permitida.&#xd; A Etiqueta lida pertence à Gancheira %1 !</source>
        <translation>Operation not allowed.&#xd; The label read belongs to hook rack %1 !</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem &quot;Devolução&quot; e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>Operation not allowed! This label comes from a &quot;Return&quot; that is still open! The return must be finished before this label can leave stock!</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta lida não possui o Rastreio informado !</source>
        <translation>Operation not allowed! The label read does not have the given traceability origin!</translation>
    </message>
    <message>
        <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !</source>
        <translation>Operation not allowed! The production order&apos;s traceability origin differs from the label&apos;s ( %1 ) !</translation>
    </message>
    <message>
        <source>Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!</source>
        <translation>This quarter label can only be read in the Reader/Scale mode!</translation>
    </message>
    <message>
        <source>Não é permitido gravar o SIF %1!&#xd;O lote de Matéria-Prima %2, da Ordem de Produção %3 pertence ao SIF %4!</source>
        <translation>Recording SIF %1 is not allowed!&#xd;Raw-material lot %2 of production order %3 belongs to SIF %4!</translation>
    </message>
    <message>
        <source>Etiqueta já lida na Desossa!</source>
        <translation>Label already read in deboning!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: &quot;%1&quot;.&#xd; É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!</source>
        <translation>Operation not allowed! The label is in the returns warehouse: &quot;%1&quot;.&#xd; Quality control must be finished to transfer this label to the production warehouse!</translation>
    </message>
    <message>
        <source>Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima Informada está com à ( %2) </source>
        <translation>This label entered through physical reception (%1) and the raw material given is on reception ( %2) </translation>
    </message>
    <message>
        <source>Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( %1) </source>
        <translation>This label did not enter through a physical reception and the raw material is on reception ( %1) </translation>
    </message>
    <message>
        <source>Etiqueta não pertence ao produto selecionado! Etiqueta do produto %1 - %2</source>
        <translation>The label does not belong to the selected product! Label of product %1 - %2</translation>
    </message>
    <message>
        <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
        <translation>Attention, the product weight cannot be zero or less! Please check!</translation>
    </message>
    <message>
        <source>Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção.</source>
        <translation>Operation not allowed! The label&apos;s piece count is above the maximum set in the production parameters.</translation>
    </message>
    <message>
        <source>Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!</source>
        <translation>Slaughter date read (%1) differs from the raw material of the order!</translation>
    </message>
    <message>
        <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!&#xd;Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !&#xd;Esta etiqueta não pode ser lida nesta O.P.!</source>
        <translation>The label read was not made by a quarter weighing!&#xd;The data needed to check the requirements of the destination of this order&apos;s sales order items cannot be found!&#xd;This label cannot be read for this order!</translation>
    </message>
    <message>
        <source>Operação não permitida!&#xd;Esta carcaça pertence a um lote desclassificado para o Mercado de Destino %1!</source>
        <translation>Operation not allowed!&#xd;This carcass belongs to a lot disqualified for the destination market %1!</translation>
    </message>
    <message>
        <source>Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.&#xd;Acesse o cadastro de &quot;Destino Abate&quot; e informe as procedências permitidas!!!</source>
        <translation>The origins of the destination market of this production order&apos;s items are not set up.&#xd;Open &quot;Slaughter destination&quot; and enter the allowed origins!!!</translation>
    </message>
    <message>
        <source>O Mercado Destino &quot;%1&quot; - %2 da O.V. não permite carcaças habilitada para &quot;%3&quot; - %4</source>
        <translation>The destination market &quot;%1&quot; - %2 of the sales order does not accept carcasses qualified for &quot;%3&quot; - %4</translation>
    </message>
    <message>
        <source>O Mercado Destino &quot;%1&quot; da O.V. não permite a Classificação Chile &quot;%2&quot;</source>
        <translation>The destination market &quot;%1&quot; of the sales order does not accept the Chile classification &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba &quot;Lote Matéria-Prima&quot;.</source>
        <translation>Operation not allowed! The slaughter date of the production order must be given on the &quot;Raw-material lot&quot; tab.</translation>
    </message>
    <message>
        <source>A data de abate da ordem de produção (%1) não é a mesma do abate da carcaça (%2). &#xd;</source>
        <translation>The production order&apos;s slaughter date (%1) is not the carcass&apos;s slaughter date (%2). &#xd;</translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que essas datas sejam iguais!</source>
        <translation>And the destination of the sales order requires these dates to be equal!</translation>
    </message>
    <message>
        <source>E o destino M.I. exige que essas datas sejam iguais!</source>
        <translation>And the domestic destination requires these dates to be equal!</translation>
    </message>
    <message>
        <source>PH não informado para esta Carcaça!&#xd;Data Abate: %1&#xd;Sequência: %2</source>
        <translation>No pH recorded for this carcass!&#xd;Slaughter date: %1&#xd;Sequence: %2</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada por PH!&#xd;PH Carcaça = %1&#xd;PH Mercado Destino = %2 a %3</source>
        <translation>This carcass is not classified by pH!&#xd;Carcass pH = %1&#xd;Destination market pH = %2 to %3</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como &quot;EX&quot; - Exportável na Digitação de PH. &#xd;E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>This carcass is not classified &quot;EX&quot; - Exportable in the pH entry. &#xd;And the destination of the sales order requires the pH to be checked.!!</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como &quot;EX&quot; ou &quot;NR&quot; - Exportável ou Não Exportável na Digitação de PH. &#xd;E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>This carcass is not classified &quot;EX&quot; or &quot;NR&quot; - Exportable or Not exportable in the pH entry. &#xd;And the destination of the sales order requires the pH to be checked.!!</translation>
    </message>
    <message>
        <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!</source>
        <translation>The carcass belongs to a chamber that is NOT marked as matured in the pH entry!!</translation>
    </message>
    <message>
        <source>A quantidade de tempo de maturação - %1 hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (%2) - %3 hora(s) -. &#xd;E o destino informado na Ordem de Venda exige que seja maior ou igual.!!</source>
        <translation>The maturation time - %1 hour(s) -  is longer than the time between closing and opening of the chamber (%2) - %3 hour(s) -. &#xd;And the destination of the sales order requires it to be longer or equal.!!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino %1&#xd;Motivo(s) :%2</source>
        <translation>Operation not allowed! The carcass was disqualified for the destination market %1&#xd;Reason(s) :%2</translation>
    </message>
    <message>
        <source>Esta carcaça possui uma cronologia(%1 - %2) não válida para o Destino da Ordem de Venda que prevê Cronologia de &quot;%3 à %4&quot;. &#xd;O destino informado na Ordem de Venda exige que a Cronologia seja válida!!</source>
        <translation>This carcass has an age (%1 - %2) not valid for the destination of the sales order, which expects an age of &quot;%3 to %4&quot;. &#xd;The destination of the sales order requires a valid age!!</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
        <translation>The Reader input mode is needed to read a hook-rack label! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
        <translation>The Reader and Scale input mode is needed to read products grouped by lot! </translation>
    </message>
    <message>
        <source>Etiqueta não localizada no estoque!</source>
        <translation>Label not found in stock!</translation>
    </message>
    <message>
        <source>Operação não permitida!&#xd;Para ler etiqueta da Rastreabilidade é necessário informar a forma entrada &quot;Leitor e Balança&quot;!</source>
        <translation>Operation not allowed!&#xd;Traceability labels are read in the &quot;Reader and Scale&quot; input mode!</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!&#xd;CodBar deve ter 16 posições!</source>
        <translation>Invalid barcode!&#xd;The barcode must have 16 characters!</translation>
    </message>
    <message>
        <source>A Etiqueta já foi lida!</source>
        <translation>The label was already read!</translation>
    </message>
    <message>
        <source>Etiqueta já Lida!</source>
        <translation>Label already read!</translation>
    </message>
    <message>
        <source>Registro Abate (%1) não encontrado!</source>
        <translation>Slaughter record (%1) not found!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>No carcass weighing was found for this label!</translation>
    </message>
    <message>
        <source>Operação não permitida!&#xd;Esta etiqueta pertence ao abate de &quot;%1&quot;, diferente da data de abate informada no lote &quot;%2&quot;!</source>
        <translation>Operation not allowed!&#xd;This label belongs to the slaughter of &quot;%1&quot;, not the slaughter date of the lot &quot;%2&quot;!</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>The product must be given!</translation>
    </message>
    <message>
        <source>Já foram lidas todas as %1 etiquetas informadas na Gancheira!</source>
        <translation>All %1 labels of the hook rack were already read!</translation>
    </message>
    <message>
        <source>Pese o Produto ou aumente a quantidade de Peças da Gancheira.</source>
        <translation>Weigh the product or raise the hook rack&apos;s piece count.</translation>
    </message>
    <message>
        <source>A Etiqueta de Gancheira não Encontrada no Sistema! </source>
        <translation>Hook-rack label not found! </translation>
    </message>
    <message>
        <source>Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! </source>
        <translation>The hook rack was already dismantled on %1 by user %2! </translation>
    </message>
    <message>
        <source>.:: Erro ::.</source>
        <translation>.:: Error ::.</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problems confirming the process. Process cancelled!</translation>
    </message>
    <message>
        <source>Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!</source>
        <translation>Label reading is disabled on production order (%1) for this raw material!</translation>
    </message>
    <message>
        <source>A Ordem de Produção %1 não foi iniciada pelo Controle de Produção! </source>
        <translation>Production order %1 was not started by production control! </translation>
    </message>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>Weighing cannot be opened! Raw material lot already closed! </translation>
    </message>
    <message>
        <source>Não é possível iniciar/estornar a pesagem! &#xd;Não existe Ordem de Produção Tendal ativa  para a empresa %1 !</source>
        <translation>Weighing cannot be started/reversed! &#xd;There is no active rail production order for company %1 !</translation>
    </message>
    <message>
        <source>Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima %1&#xd;</source>
        <translation>Operation not allowed! More than one active production order takes the raw material %1&#xd;</translation>
    </message>
    <message>
        <source>O Lote (%1) Sequência ( %2 ) deste Produto não está cadastrado na Matéria-Prima da OP %3! Verifique!</source>
        <translation>Lot (%1) sequence ( %2 ) of this product is not registered in the raw material of production order %3! Check!</translation>
    </message>
    <message>
        <source>Operação não permitida!&#xd;Não foi gerado Quarteio para esta Etiqueta!</source>
        <translation>Operation not allowed!&#xd;No quarter was generated for this label!</translation>
    </message>
    <message>
        <source>Etiqueta Inválida!</source>
        <translation>Invalid label!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!</source>
        <translation>This product is not registered as raw material of any active production order! Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2 precisa ser do tipo sobra de produção!</source>
        <translation>Operation not allowed! Production order %1 says the raw material %2 must be a production leftover!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 foi indicado que a Materia-Prima %2 deve ser de produção normal!</source>
        <translation>Operation not allowed! The label read is a production leftover and production order %1 says the raw material %2 must be normal production!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!</source>
        <translation>Operation not allowed! The product is not set up for production movement by label!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaLeituraEtiqueta</name>
    <message>
        <source>Etiquetas Lidas</source>
        <translation>Labels Read</translation>
    </message>
    <message>
        <source>Etiqueta Manual</source>
        <translation>Manual label</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook rack</translation>
    </message>
    <message>
        <source>Lidas</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Restantes</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!</source>
        <translation>%1 labels were read, but the hook rack was given %2 pieces!</translation>
    </message>
    <message>
        <source>Cancele a operação ou complete a leitura!</source>
        <translation>Cancel the operation or finish reading!</translation>
    </message>
    <message>
        <source>Você deve confirmar no botão &quot;OK&quot; ou cancelar o processo no botão &quot;Cancela&quot; para sair desse tela!</source>
        <translation>Confirm with &quot;OK&quot; or cancel with &quot;Cancel&quot; to leave this window!</translation>
    </message>
</context>
</TS>
