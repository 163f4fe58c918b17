<?xml version="1.0" encoding="UTF-8"?>
<!-- The FrameMaker structure of a module: its title, then its content in the
     structure the print pages give it: sections and steps with their numbers
     and titles, paragraphs, lists, tables, figures with their titles and
     graphics, warnings, cautions and notes, the requirements of a procedure
     (conditions, persons, support equipment, supplies, spares, safety), the
     time limits of a schedule and the items of a parts list, the
     applicability of content for part of the product. References print
     their target's label and number, else its title or text. The status
     section (its copyright among it) is no body text. An element without a
     place of its own keeps its text and its children's structure. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:strip-space elements="*"/>
  <xsl:preserve-space elements="para notePara warningAndCautionPara simplePara attentionListItemPara title entry"/>

  <xsl:variable name="wFig" select="'Fig'"/>
  <xsl:variable name="wTable" select="'Table'"/>
  <xsl:variable name="wStep" select="'Step'"/>
  <xsl:variable name="wPara" select="'Para'"/>
  <xsl:variable name="wItem" select="'Item'"/>
  <xsl:variable name="wHotspot" select="'Hotspot'"/>
  <xsl:variable name="wNone" select="'None'"/>
  <xsl:variable name="wPrelimRqmts" select="'Preliminary requirements'"/>
  <xsl:variable name="wCloseRqmts" select="'Requirements after job completion'"/>
  <xsl:variable name="wReqConds" select="'Required conditions'"/>
  <xsl:variable name="wReqPersons" select="'Required persons'"/>
  <xsl:variable name="wSupportEquips" select="'Support equipment'"/>
  <xsl:variable name="wSupplies" select="'Consumables, materials and expendables'"/>
  <xsl:variable name="wSpares" select="'Spares'"/>
  <xsl:variable name="wSafety" select="'Safety conditions'"/>
  <xsl:variable name="wProcedure" select="'Procedure'"/>
  <xsl:variable name="wReferences" select="'References'"/>
  <xsl:variable name="wTimeLimit" select="'Time limit'"/>

  <xsl:key name="ids" match="*[@id]" use="@id"/>
  <xsl:variable name="wApplicableTo" select="'Applicable to:'"/>

  <!-- Content authored for part of the product: the display text of its
       applicability (else the reference) before it, as the print pages
       give it. -->
  <xsl:template match="@applicRefId">
    <xsl:variable name="applic" select="key('ids', .)[self::applic]"/>
    <Applic>
      <xsl:value-of select="concat($wApplicableTo, ' ')"/>
      <xsl:choose>
        <xsl:when test="normalize-space($applic/displayText) != ''"><xsl:value-of select="normalize-space($applic/displayText)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
      </xsl:choose>
    </Applic>
  </xsl:template>

  <xsl:template match="/">
    <Module>
      <Title>
        <xsl:value-of select="normalize-space(//dmAddressItems/dmTitle/techName | //dmaddres/dmtitle/techname)"/>
        <xsl:variable name="info" select="normalize-space(//dmAddressItems/dmTitle/infoName | //dmaddres/dmtitle/infoname)"/>
        <xsl:if test="$info != ''"><xsl:value-of select="concat(' - ', $info)"/></xsl:if>
      </Title>
      <xsl:apply-templates select="/*/content"/>
    </Module>
  </xsl:template>

  <!-- Annotations, codes and definitions that print where they are used. -->
  <xsl:template match="vxlink | vxinfo | dmRefIdent | dmCode | avee | age | identExtension | issueInfo | language |
    referencedApplicGroup | applic | evaluate | assert | hotspot | behavior | issueDate"/>

  <xsl:template match="content"><xsl:apply-templates/></xsl:template>

  <!-- An element without a place of its own: its structure goes on inside. -->
  <xsl:template match="*">
    <Block tag="{local-name()}"><xsl:apply-templates select="@applicRefId"/><xsl:apply-templates/></Block>
  </xsl:template>
  <xsl:template match="text()"><xsl:value-of select="."/></xsl:template>

  <xsl:template match="refs">
    <Section type="references"><Title><xsl:value-of select="$wReferences"/></Title>
      <xsl:for-each select="*"><Para><xsl:apply-templates select="."/></Para></xsl:for-each>
    </Section>
  </xsl:template>

  <!-- Sections and steps. -->
  <xsl:template match="levelledPara | levelledParaAlts | para0 | subpara1 | subpara2 | subpara3 | subpara4">
    <Section num="{normalize-space(vxinfo/@num)}"><xsl:apply-templates select="@applicRefId"/><xsl:apply-templates/></Section>
  </xsl:template>
  <xsl:template match="mainProcedure">
    <Section type="procedure"><Title><xsl:value-of select="$wProcedure"/></Title><xsl:apply-templates/></Section>
  </xsl:template>
  <xsl:template match="proceduralStep | step1 | step2 | step3 | step4 | step5 | isolationStep | isolationProcedureEnd">
    <Step>
      <xsl:attribute name="num"><xsl:call-template name="stepNumber"/></xsl:attribute>
      <StepLabel><xsl:value-of select="concat($wStep, ' ')"/><xsl:call-template name="stepNumber"/></StepLabel>
      <xsl:apply-templates select="@applicRefId"/>
      <xsl:apply-templates/>
    </Step>
  </xsl:template>
  <xsl:template name="stepNumber">
    <xsl:param name="step" select="."/>
    <xsl:for-each select="$step">
      <xsl:choose>
        <xsl:when test="normalize-space(vxinfo/@num) != ''"><xsl:value-of select="normalize-space(vxinfo/@num)"/></xsl:when>
        <xsl:when test="self::proceduralStep"><xsl:number level="multiple" count="proceduralStep" format="1.1"/></xsl:when>
        <xsl:otherwise><xsl:number level="any" count="step1 | step2 | step3 | step4 | step5 | isolationStep | isolationProcedureEnd"/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>
  <xsl:template match="title"><Title><xsl:apply-templates/></Title></xsl:template>

  <!-- Paragraphs, lists, warnings, cautions and notes. -->
  <xsl:template match="para | simplePara | notePara | warningAndCautionPara | attentionListItemPara | p | subpara">
    <xsl:apply-templates select="@applicRefId"/>
    <Para><xsl:apply-templates/></Para>
  </xsl:template>
  <xsl:template match="randomList | sequentialList | attentionRandomList | attentionSequentialList | randlist | seqlist">
    <List type="{local-name()}"><xsl:apply-templates/></List>
  </xsl:template>
  <xsl:template match="listItem | attentionRandomListItem | attentionSequentialListItem | item">
    <ListItem>
      <xsl:if test="parent::sequentialList or parent::attentionSequentialList or parent::seqlist">
        <xsl:attribute name="num"><xsl:number/></xsl:attribute>
      </xsl:if>
      <xsl:apply-templates/>
    </ListItem>
  </xsl:template>
  <xsl:template match="definitionList"><List type="definitionList"><xsl:apply-templates/></List></xsl:template>
  <xsl:template match="definitionListItem"><ListItem><xsl:apply-templates/></ListItem></xsl:template>
  <xsl:template match="listItemTerm"><Term><xsl:apply-templates/></Term></xsl:template>
  <xsl:template match="listItemDefinition"><Definition><xsl:apply-templates/></Definition></xsl:template>
  <xsl:template match="warning | caution | note">
    <xsl:element name="{translate(substring(local-name(), 1, 1), 'wcn', 'WCN')}{substring(local-name(), 2)}">
      <xsl:apply-templates/>
    </xsl:element>
  </xsl:template>

  <!-- Figures: their number, title, graphics and legend. -->
  <xsl:template match="figure">
    <xsl:variable name="number"><xsl:call-template name="figureNumber"/></xsl:variable>
    <Figure num="{$number}">
      <Title><xsl:value-of select="concat($wFig, ' ', $number, ' ')"/><xsl:apply-templates select="title/node()"/></Title>
      <xsl:apply-templates select="@applicRefId"/>
      <xsl:apply-templates select="*[not(self::title)]"/>
    </Figure>
  </xsl:template>
  <xsl:template name="figureNumber">
    <xsl:param name="figure" select="."/>
    <xsl:for-each select="$figure">
      <xsl:choose>
        <xsl:when test="normalize-space(vxinfo/@num) != ''"><xsl:value-of select="normalize-space(vxinfo/@num)"/></xsl:when>
        <xsl:otherwise><xsl:number level="any" count="figure"/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>
  <xsl:template match="graphic | symbol">
    <Graphic file="{(@vxfile | @infoEntityIdent | @boardno)[1]}"/>
    <xsl:apply-templates/>
  </xsl:template>
  <xsl:template match="legend"><Legend><xsl:apply-templates/></Legend></xsl:template>

  <!-- Tables: number, title, heading and body rows, cells. -->
  <xsl:template match="table">
    <xsl:variable name="number"><xsl:call-template name="tableNumber"/></xsl:variable>
    <Table num="{$number}">
      <xsl:if test="title">
        <Title><xsl:value-of select="concat($wTable, ' ', $number, ' ')"/><xsl:apply-templates select="title/node()"/></Title>
      </xsl:if>
      <xsl:apply-templates select="@applicRefId"/>
      <xsl:apply-templates select="*[not(self::title)]"/>
    </Table>
  </xsl:template>
  <xsl:template name="tableNumber">
    <xsl:param name="table" select="."/>
    <xsl:for-each select="$table">
      <xsl:choose>
        <xsl:when test="normalize-space(vxinfo/@num) != ''"><xsl:value-of select="normalize-space(vxinfo/@num)"/></xsl:when>
        <xsl:otherwise><xsl:number level="any" count="table[title]"/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>
  <xsl:template match="tgroup | tbody"><xsl:apply-templates select="*[not(self::colspec or self::spanspec)]"/></xsl:template>
  <xsl:template match="thead"><xsl:apply-templates select="row" mode="heading"/></xsl:template>
  <xsl:template match="row" mode="heading"><Row heading="yes"><xsl:apply-templates/></Row></xsl:template>
  <xsl:template match="row"><Row><xsl:apply-templates/></Row></xsl:template>
  <xsl:template match="entry"><Cell><xsl:apply-templates/></Cell></xsl:template>

  <!-- References: the author's text, else the target's label and number,
       its name or title. -->
  <xsl:template match="internalRef | xref">
    <XRef target="{@internalRefId | @xrefid}">
      <xsl:choose>
        <xsl:when test="normalize-space(.) != ''"><xsl:apply-templates/></xsl:when>
        <xsl:otherwise><xsl:call-template name="targetLabel"/></xsl:otherwise>
      </xsl:choose>
    </XRef>
  </xsl:template>
  <xsl:template name="targetLabel">
    <xsl:variable name="target" select="key('ids', concat(@internalRefId, @xrefid))[1]"/>
    <xsl:variable name="link" select="vxlink"/>
    <xsl:choose>
      <xsl:when test="$target/self::figure">
        <xsl:value-of select="concat($wFig, ' ')"/>
        <xsl:call-template name="figureNumber"><xsl:with-param name="figure" select="$target"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="$target/self::table">
        <xsl:value-of select="concat($wTable, ' ')"/>
        <xsl:call-template name="tableNumber"><xsl:with-param name="table" select="$target"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="$target/self::proceduralStep or $target/self::isolationStep or $target/self::isolationProcedureEnd">
        <xsl:value-of select="concat($wStep, ' ')"/>
        <xsl:call-template name="stepNumber"><xsl:with-param name="step" select="$target"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="$target/self::hotspot">
        <xsl:value-of select="concat($wFig, ' ')"/>
        <xsl:call-template name="figureNumber"><xsl:with-param name="figure" select="$target/ancestor::figure[1]"/></xsl:call-template>
        <xsl:value-of select="concat(', ', $wHotspot, ' ', $target/@applicationStructureName)"/>
      </xsl:when>
      <xsl:when test="$target/self::supportEquipDescr or $target/self::supplyDescr or $target/self::spareDescr">
        <xsl:value-of select="normalize-space(($target/name | $target/shortName | $target//partNumber |
          $target/toolRef/@toolNumber | $target/supplyRef/@supplyNumber | $target/partRef/@partNumberValue)[normalize-space(.) != ''][1])"/>
      </xsl:when>
      <xsl:when test="$link/@num != ''"><xsl:value-of select="concat($wItem, ' ', $link/@num)"/></xsl:when>
      <xsl:when test="$link/@text != ''"><xsl:value-of select="$link/@text"/></xsl:when>
      <xsl:when test="$target/title"><xsl:value-of select="concat('&#8220;', normalize-space($target/title), '&#8221;')"/></xsl:when>
      <xsl:when test="normalize-space($target) != ''">
        <xsl:value-of select="concat('&#8220;', substring(normalize-space($target), 1, 80), '&#8221;')"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$wItem"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <!-- A module reference: its title (its own, else its target's), else its code. -->
  <xsl:template match="dmRef | refdm | pmRef | externalPubRef">
    <XRef type="{local-name()}">
      <xsl:variable name="own" select="normalize-space(.)"/>
      <xsl:choose>
        <xsl:when test="dmRefAddressItems/dmTitle | dmtitle">
          <xsl:apply-templates select="dmRefAddressItems/dmTitle | dmtitle"/>
        </xsl:when>
        <xsl:when test="vxlink/@text != '' and vxlink/@text != ' - '"><xsl:value-of select="vxlink/@text"/></xsl:when>
        <xsl:when test="$own != ''"><xsl:apply-templates/></xsl:when>
        <xsl:otherwise><xsl:call-template name="moduleCode"/></xsl:otherwise>
      </xsl:choose>
      <xsl:if test="vxlink/@num != ''"><xsl:value-of select="concat(' (', vxlink/@num, ')')"/></xsl:if>
    </XRef>
  </xsl:template>
  <xsl:template match="dmTitle | dmtitle">
    <xsl:value-of select="normalize-space(techName | techname)"/>
    <xsl:if test="normalize-space(infoName | infoname) != ''">
      <xsl:value-of select="concat(' - ', normalize-space(infoName | infoname))"/>
    </xsl:if>
    <xsl:if test="normalize-space(infoNameVariant) != ''"><xsl:value-of select="concat(', ', normalize-space(infoNameVariant))"/></xsl:if>
  </xsl:template>
  <xsl:template name="moduleCode">
    <xsl:for-each select="(dmRefIdent/dmCode | pmRefIdent/pmCode)[1]">
      <xsl:for-each select="@*[not(starts-with(local-name(), 'vx'))]">
        <xsl:if test="position() &gt; 1">-</xsl:if><xsl:value-of select="."/>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <!-- The requirements of a procedure. -->
  <xsl:template match="preliminaryRqmts | closeRqmts">
    <Section type="{local-name()}">
      <Title>
        <xsl:choose>
          <xsl:when test="self::preliminaryRqmts"><xsl:value-of select="$wPrelimRqmts"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$wCloseRqmts"/></xsl:otherwise>
        </xsl:choose>
      </Title>
      <xsl:apply-templates/>
    </Section>
  </xsl:template>
  <xsl:template match="reqCondGroup">
    <Requirement type="conditions"><Title><xsl:value-of select="$wReqConds"/></Title><xsl:call-template name="orNone"/></Requirement>
  </xsl:template>
  <xsl:template match="reqCondNoRef | reqCondDm | reqCondPm | reqCondExternalPub | reqCondCircuitBreaker">
    <Para><xsl:apply-templates/></Para>
  </xsl:template>
  <xsl:template match="reqCond"><xsl:apply-templates/><xsl:text> </xsl:text></xsl:template>
  <xsl:template match="reqPersons">
    <Requirement type="persons"><Title><xsl:value-of select="$wReqPersons"/></Title>
      <Table><xsl:apply-templates/></Table>
    </Requirement>
  </xsl:template>
  <xsl:template match="person | personnel">
    <Row>
      <Cell><xsl:value-of select="@man"/></Cell>
      <Cell><xsl:value-of select="personCategory/@personCategoryCode"/></Cell>
      <Cell>
        <xsl:choose>
          <xsl:when test="personSkill/@vxbrex-skillLevelCode"><xsl:value-of select="personSkill/@vxbrex-skillLevelCode"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="personSkill/@skillLevelCode"/></xsl:otherwise>
        </xsl:choose>
      </Cell>
      <Cell><xsl:apply-templates select="trade"/></Cell>
      <Cell><xsl:apply-templates select="estimatedTime"/>
        <xsl:if test="estimatedTime/@unitOfMeasure"><xsl:value-of select="concat(' ', estimatedTime/@unitOfMeasure)"/></xsl:if>
      </Cell>
      <xsl:apply-templates select="*[not(self::personCategory or self::personSkill or self::trade or self::estimatedTime)]"/>
    </Row>
  </xsl:template>
  <xsl:template match="reqSupportEquips | reqSupplies | reqSpares">
    <Requirement type="{local-name()}">
      <Title>
        <xsl:choose>
          <xsl:when test="self::reqSupportEquips"><xsl:value-of select="$wSupportEquips"/></xsl:when>
          <xsl:when test="self::reqSupplies"><xsl:value-of select="$wSupplies"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$wSpares"/></xsl:otherwise>
        </xsl:choose>
      </Title>
      <xsl:call-template name="orNone"/>
    </Requirement>
  </xsl:template>
  <xsl:template match="supportEquipDescrGroup | supplyDescrGroup | spareDescrGroup"><Table><xsl:apply-templates/></Table></xsl:template>
  <xsl:template match="supportEquipDescr | supplyDescr | spareDescr">
    <Row>
      <Cell><xsl:apply-templates select="name | shortName"/></Cell>
      <Cell>
        <xsl:apply-templates select="identNumber | toolRef | supplyRef | supplyRqmtRef | partRef | natoStockNumber"/>
        <xsl:value-of select="toolRef/@toolNumber | supplyRef/@supplyNumber | supplyRqmtRef/@supplyRqmtNumber | partRef/@partNumberValue"/>
      </Cell>
      <Cell><xsl:apply-templates select="reqQuantity"/></Cell>
      <xsl:apply-templates select="*[not(self::name or self::shortName or self::identNumber or self::toolRef or self::supplyRef or
        self::supplyRqmtRef or self::partRef or self::natoStockNumber or self::reqQuantity)]"/>
    </Row>
  </xsl:template>
  <xsl:template match="identNumber">
    <xsl:value-of select="normalize-space(manufacturerCode)"/>
    <xsl:if test="manufacturerCode and .//partNumber"><xsl:text> / </xsl:text></xsl:if>
    <xsl:value-of select="normalize-space(.//partNumber)"/>
    <xsl:apply-templates select="partAndSerialNumber/serialNumber"/>
  </xsl:template>
  <xsl:template match="reqSafety">
    <Requirement type="safety"><Title><xsl:value-of select="$wSafety"/></Title><xsl:call-template name="orNone"/></Requirement>
  </xsl:template>
  <!-- A requirement group that says there is none. -->
  <xsl:template name="orNone">
    <xsl:choose>
      <xsl:when test="noConds | noSupportEquips | noSupplies | noSpares | noSafety"><Para><xsl:value-of select="$wNone"/></Para></xsl:when>
      <xsl:otherwise><xsl:apply-templates/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The time limits of a schedule. -->
  <xsl:template match="timeLimitInfo">
    <Section type="timeLimit"><Title><xsl:value-of select="normalize-space(concat($wTimeLimit, ' ', @timeLimitIdent))"/></Title>
      <xsl:apply-templates select="@applicRefId"/>
      <xsl:apply-templates/>
    </Section>
  </xsl:template>
  <xsl:template match="equipGroup"><Table><xsl:apply-templates/></Table></xsl:template>
  <xsl:template match="equip">
    <Row><Cell><xsl:apply-templates select="name | shortName"/></Cell><Cell><xsl:apply-templates select="identNumber"/></Cell>
      <xsl:apply-templates select="*[not(self::name or self::shortName or self::identNumber)]"/></Row>
  </xsl:template>
  <xsl:template match="timeLimit | limitType | threshold">
    <Block tag="{local-name()}">
      <xsl:for-each select="@*[starts-with(local-name(), 'vxbrex-')]"><Value><xsl:value-of select="."/></Value></xsl:for-each>
      <xsl:apply-templates/>
    </Block>
  </xsl:template>
  <xsl:template match="reqQuantity | thresholdValue">
    <Value><xsl:apply-templates/><xsl:if test="@unitOfMeasure"><xsl:value-of select="concat(' ', @unitOfMeasure)"/></xsl:if></Value>
  </xsl:template>

  <!-- The items of a parts list: one row each with its number, part, quantity and description. -->
  <xsl:template match="catalogSeqNumber">
    <Table type="parts"><xsl:apply-templates/></Table>
  </xsl:template>
  <xsl:template match="itemSeqNumber">
    <Row>
      <xsl:apply-templates select="@applicRefId | ../@applicRefId"/>
      <Cell><xsl:value-of select="concat(../@figureNumber, ../@figureNumberVariant, ' ', ../@item, ../@itemVariant)"/></Cell>
      <Cell><xsl:value-of select="(partRef/@partNumberValue | partNumber)[1]"/></Cell>
      <Cell><xsl:value-of select="../@indenture"/></Cell>
      <Cell><xsl:apply-templates select="quantityPerNextHigherAssy"/></Cell>
      <Cell><xsl:apply-templates select="partSegment | partIdentSegment"/></Cell>
      <xsl:apply-templates select="*[not(self::partRef or self::partNumber or self::quantityPerNextHigherAssy or
        self::partSegment or self::partIdentSegment)]"/>
    </Row>
  </xsl:template>
</xsl:stylesheet>
