<?xml version="1.0" encoding="UTF-8"?>
<!-- Wiring data as a technician's lists: the wire table (wire with its
     state, from and to equipment with installation, screen and contact, type,
     colour, length), the equipment list (with quantity and each installation)
     and the harness list (temperatures, environment, EMC code, sleeves).
     Column names are the run's words; every other value stands after its
     label. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:template match="wiringData">
    <div class="Group"><xsl:apply-templates select="*"/></div>
  </xsl:template>

  <!-- The responsible partner companies of a list, each once, under its table. -->
  <xsl:template name="partners">
    <xsl:param name="items"/>
    <xsl:variable name="companies" select="$items/responsiblePartnerCompany | $items/*/responsiblePartnerCompany"/>
    <xsl:for-each select="$companies">
      <xsl:variable name="text" select="normalize-space(concat(enterpriseName, ' ', @enterpriseCode))"/>
      <xsl:if test="$text != '' and not(preceding::responsiblePartnerCompany[count(. | $companies) = count($companies)]
        [normalize-space(concat(enterpriseName, ' ', @enterpriseCode)) = $text])">
        <p class="Plain"><xsl:value-of select="concat($wResponsible, ': ', $text)"/></p>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- The end of a wire: its equipment (a functional item's name and number) and contact. -->
  <xsl:template match="fromEquip | toEquip" mode="wireEnd">
    <xsl:apply-templates select="functionalItemRef"/>
    <xsl:for-each select="functionalItemRef/@installationIdent">
      <div><xsl:call-template name="labelledValue"/></div>
    </xsl:for-each>
    <xsl:apply-templates select="screenGroup/screen" mode="wiring"/>
    <xsl:for-each select="*[not(self::functionalItemRef or self::contactInfo or self::screenGroup or self::vxinfo)]">
      <xsl:call-template name="labelledFields"/>
    </xsl:for-each>
  </xsl:template>
  <!-- An attribute as "Label: value". -->
  <xsl:template name="labelledValue">
    <xsl:call-template name="fieldName"><xsl:with-param name="name" select="name()"/></xsl:call-template>
    <xsl:text>: </xsl:text>
    <xsl:call-template name="codeText"><xsl:with-param name="code" select="."/></xsl:call-template>
  </xsl:template>
  <!-- A screen or a twist: its label and text, its coded attributes in brackets. -->
  <xsl:template match="screen | twist" mode="wiring">
    <div>
      <xsl:call-template name="fieldName"/>
      <xsl:if test="normalize-space(.) != ''"><xsl:value-of select="concat(': ', normalize-space(.))"/></xsl:if>
      <xsl:if test="@*[not(starts-with(name(), 'vx') or name() = 'id')]">
        <xsl:text> (</xsl:text>
        <xsl:for-each select="@*[not(starts-with(name(), 'vx') or name() = 'id')]">
          <xsl:call-template name="labelledValue"/>
          <xsl:if test="position() != last()">, </xsl:if>
        </xsl:for-each>
        <xsl:text>)</xsl:text>
      </xsl:if>
    </div>
  </xsl:template>
  <!-- A unit as a reader writes it: the business rules' display form, else
       "degC" as "°C". -->
  <xsl:template name="unitText">
    <xsl:param name="unit" select="@unitOfMeasure"/>
    <xsl:variable name="display" select="$unit/../@*[name() = concat('vxbrex-', name($unit))]"/>
    <xsl:choose>
      <xsl:when test="normalize-space($display) != ''"><xsl:value-of select="$display"/></xsl:when>
      <xsl:when test="starts-with($unit, 'deg') and string-length($unit) = 4"><xsl:value-of select="concat('&#176;', substring($unit, 4))"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$unit"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <!-- A wire end's contacts: each identifier with its part number, then
       the contact's function and installation direction, labelled. -->
  <xsl:template match="fromEquip | toEquip" mode="contact">
    <xsl:for-each select="contactInfo/contact">
      <div>
        <xsl:value-of select="normalize-space(@contactIdent)"/>
        <xsl:if test="@contactPartNumber"><xsl:value-of select="concat(' (', @contactPartNumber, ')')"/></xsl:if>
      </div>
      <xsl:for-each select="@*[not(name() = 'contactIdent' or name() = 'contactPartNumber' or starts-with(name(), 'vx') or
        name() = 'id')]">
        <div><xsl:call-template name="labelledValue"/></div>
      </xsl:for-each>
    </xsl:for-each>
    <xsl:for-each select="contactInfo/groupCode">
      <div><xsl:value-of select="concat($wGroup, ' ', normalize-space(.))"/></div>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="wireGroup">
    <div class="TableBlock">
      <div class="TabTitle"><xsl:value-of select="$wWireList"/></div>
      <table class="TabFrame">
        <colgroup><col width="3"/><col width="3"/><col width="2"/><col width="3"/><col width="2"/><col width="2"/><col width="2"/><col width="2"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wWire"/></th>
            <th class="CellHead"><xsl:value-of select="$wFromEquip"/></th>
            <th class="CellHead"><xsl:value-of select="$wContact"/></th>
            <th class="CellHead"><xsl:value-of select="$wToEquip"/></th>
            <th class="CellHead"><xsl:value-of select="$wContact"/></th>
            <th class="CellHead"><xsl:value-of select="$wType"/></th>
            <th class="CellHead"><xsl:value-of select="$wColour"/></th>
            <th class="CellHead"><xsl:value-of select="$wLength"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="wire">
            <xsl:variable name="info" select="wireInfo"/>
            <xsl:variable name="ident" select="wireIdent"/>
            <xsl:for-each select="wireConnection | self::*[not(wireConnection)]">
              <tr>
                <td class="CellRule">
                  <xsl:value-of select="normalize-space(../wireIdent/wireNumber | wireIdent/wireNumber)"/>
                  <!-- The wire's number first, as the row's key; then for which product it is. -->
                  <xsl:call-template name="applicLine"><xsl:with-param name="of" select="ancestor-or-self::wire[1] | self::wireConnection"/></xsl:call-template>
                  <xsl:if test="$info/harnessIdent"><div><xsl:value-of select="concat($wHarness, ' ', normalize-space($info/harnessIdent))"/></div></xsl:if>
                  <xsl:for-each select="($ident/circuitIdent | $info/circuitIdent)[1]">
                    <div><xsl:value-of select="concat($wCircuit, ' ', normalize-space(.))"/></div>
                  </xsl:for-each>
                  <xsl:for-each select="($ident/sectionIdent | $info/sectionIdent)[1]">
                    <div><xsl:value-of select="concat($wSection, ' ', normalize-space(.))"/></div>
                  </xsl:for-each>
                  <xsl:for-each select="$info/routing//functionalItemRef">
                    <div>
                      <xsl:value-of select="concat($wRouting, ' ')"/><xsl:apply-templates select="."/>
                      <xsl:for-each select="../@holeIdent"><xsl:text>, </xsl:text><xsl:call-template name="labelledValue"/></xsl:for-each>
                    </div>
                  </xsl:for-each>
                  <xsl:for-each select="ancestor-or-self::wire[1]/@wireState">
                    <div><xsl:call-template name="labelledValue"/></div>
                  </xsl:for-each>
                  <xsl:apply-templates select="$info/twistGroup/twist | $info/screenGroup/screen" mode="wiring"/>
                  <xsl:for-each select="$info/nextHigherAssy/functionalItemRef">
                    <div><xsl:value-of select="concat($wNextHigherAssy, ': ')"/><xsl:apply-templates select="."/></div>
                  </xsl:for-each>
                  <xsl:for-each select="$info/*[not(self::wireCode or self::wireColor or self::length or self::harnessIdent or
                    self::circuitIdent or self::sectionIdent or self::routing or self::partNumber or
                    self::responsiblePartnerCompany or self::twistGroup or self::screenGroup or self::nextHigherAssy or self::vxinfo)]">
                    <xsl:call-template name="labelledFields"/>
                  </xsl:for-each>
                  <xsl:text> </xsl:text>
                </td>
                <td class="CellRule"><xsl:apply-templates select="fromEquip" mode="wireEnd"/><xsl:text> </xsl:text></td>
                <td class="CellRule"><xsl:apply-templates select="fromEquip" mode="contact"/><xsl:text> </xsl:text></td>
                <td class="CellRule"><xsl:apply-templates select="toEquip" mode="wireEnd"/><xsl:text> </xsl:text></td>
                <td class="CellRule"><xsl:apply-templates select="toEquip" mode="contact"/><xsl:text> </xsl:text></td>
                <td class="CellRule">
                  <xsl:value-of select="normalize-space($info/wireCode/wireType)"/>
                  <xsl:for-each select="$info/wireCode/wireGauge">
                    <div>
                      <xsl:value-of select="concat($wGauge, ' ', normalize-space(.))"/>
                      <xsl:for-each select="@wireGaugeType"><xsl:value-of select="concat(' (', ., ')')"/></xsl:for-each>
                    </div>
                  </xsl:for-each>
                  <xsl:if test="$info/partNumber"><div><xsl:value-of select="normalize-space($info/partNumber)"/></div></xsl:if>
                  <xsl:text> </xsl:text>
                </td>
                <td class="CellRule"><xsl:value-of select="concat(normalize-space($info/wireColor), ' ')"/></td>
                <td class="CellRule">
                  <xsl:value-of select="normalize-space(concat($info/length, ' ', $info/length/@unitOfMeasure, ' '))"/>
                  <xsl:for-each select="$info/length/@wireLengthType"><div><xsl:value-of select="concat('(', ., ')')"/></div></xsl:for-each>
                  <xsl:text> </xsl:text>
                </td>
              </tr>
            </xsl:for-each>
          </xsl:for-each>
        </tbody>
      </table>
      <xsl:call-template name="partners"><xsl:with-param name="items" select="wire/wireInfo | wire"/></xsl:call-template>
    </div>
  </xsl:template>

  <xsl:template match="electricalEquipGroup">
    <div class="TableBlock">
      <div class="TabTitle"><xsl:value-of select="$wEquipList"/></div>
      <table class="TabFrame">
        <colgroup><col width="3"/><col width="3"/><col width="1"/><col width="3"/><col width="3"/><col width="3"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wEquipment"/></th>
            <th class="CellHead"><xsl:value-of select="$wPartNumber"/></th>
            <th class="CellHead"><xsl:value-of select="$wQuantity"/></th>
            <th class="CellHead"><xsl:value-of select="$wLocation"/></th>
            <th class="CellHead"><xsl:value-of select="$wNextHigherAssy"/></th>
            <th class="CellHead"><xsl:value-of select="$wContact"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="electricalEquip">
            <tr>
              <td class="CellRule">
                <xsl:apply-templates select="functionalItemRef"/>
                <xsl:if test="@electricalEquipIdent"><xsl:value-of select="concat(' ', @electricalEquipIdent)"/></xsl:if>
                <xsl:if test="normalize-space(equipName)"><div><xsl:value-of select="normalize-space(equipName)"/></div></xsl:if>
                <!-- After the equipment, the row's key: for which product it is. -->
                <xsl:call-template name="applicLine"/>
                <xsl:for-each select="*[not(self::functionalItemRef or self::equipName or self::partNumber or self::reqQuantity or
                  self::installationInfo or self::electricalEquipConnection or self::transverseLink or
                  self::responsiblePartnerCompany or self::vxinfo)]">
                  <xsl:call-template name="labelledFields"/>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule"><xsl:value-of select="concat(normalize-space(partNumber), ' ')"/></td>
              <td class="CellRule"><xsl:value-of select="normalize-space(concat(reqQuantity, ' ', reqQuantity/@unitOfMeasure))"/><xsl:text> </xsl:text></td>
              <!-- Each installation: its identifier, place and position on the next higher assembly. -->
              <td class="CellRule">
                <xsl:for-each select="installationInfo">
                  <div>
                    <xsl:for-each select="@installationIdent"><xsl:value-of select="concat(., ': ')"/></xsl:for-each>
                    <xsl:value-of select="normalize-space(installationLocation)"/>
                  </div>
                  <xsl:for-each select="positionOnNextHigherAssy/@mountPosition"><div><xsl:call-template name="labelledValue"/></div></xsl:for-each>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule">
                <xsl:for-each select="installationInfo">
                  <xsl:variable name="at" select="@installationIdent[count(../../installationInfo) &gt; 1]"/>
                  <xsl:for-each select="nextHigherAssy/functionalItemRef">
                    <div><xsl:value-of select="concat($at, substring(': ', 1, 2 * boolean($at)))"/><xsl:apply-templates select="."/></div>
                  </xsl:for-each>
                  <xsl:for-each select="siblingPlugIdent/functionalItemRef">
                    <div><xsl:value-of select="concat($at, substring(': ', 1, 2 * boolean($at)), $wMatingPlug, ' ')"/><xsl:apply-templates select="."/></div>
                  </xsl:for-each>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule">
                <xsl:for-each select=".//electricalEquipConnection">
                  <div>
                    <xsl:for-each select="contact">
                      <xsl:value-of select="normalize-space(@contactIdent)"/>
                      <xsl:if test="position() != last()">, </xsl:if>
                    </xsl:for-each>
                  </div>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
      <xsl:call-template name="partners"><xsl:with-param name="items" select="electricalEquip"/></xsl:call-template>
    </div>
  </xsl:template>

  <xsl:template match="harnessGroup">
    <div class="TableBlock">
      <div class="TabTitle"><xsl:value-of select="$wHarnessList"/></div>
      <table class="TabFrame">
        <colgroup><col width="2"/><col width="3"/><col width="3"/><col width="2"/><col width="3"/><col width="3"/><col width="2"/><col width="3"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wHarness"/></th>
            <th class="CellHead"><xsl:value-of select="$wName"/></th>
            <th class="CellHead"><xsl:value-of select="$wPartNumber"/></th>
            <th class="CellHead"><xsl:value-of select="$wVariant"/></th>
            <th class="CellHead"><xsl:value-of select="$wTemperature"/></th>
            <th class="CellHead"><xsl:value-of select="$wEnvironment"/></th>
            <th class="CellHead"><xsl:value-of select="$wEmcCode"/></th>
            <th class="CellHead"><xsl:value-of select="$wSleeves"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="harness">
            <xsl:variable name="info" select="harnessInfo"/>
            <tr>
              <td class="CellRule"><xsl:value-of select="concat(normalize-space(harnessIdent), ' ')"/><xsl:call-template name="applicLine"/></td>
              <td class="CellRule"><xsl:value-of select="concat(normalize-space($info/harnessName), ' ')"/></td>
              <td class="CellRule"><xsl:value-of select="concat(normalize-space($info/partNumber), ' ')"/></td>
              <td class="CellRule">
                <xsl:value-of select="normalize-space(concat($info/harnessVariantIdent, ' ', $info/harnessVariantIssue))"/>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule">
                <xsl:for-each select="$info/temperature/minTemperature | $info/temperature/maxTemperature">
                  <div>
                    <xsl:choose>
                      <xsl:when test="self::minTemperature"><xsl:value-of select="$wMinimum"/></xsl:when>
                      <xsl:otherwise><xsl:value-of select="$wMaximum"/></xsl:otherwise>
                    </xsl:choose>
                    <xsl:value-of select="concat(' ', normalize-space(.), ' ')"/>
                    <xsl:call-template name="unitText"/>
                  </div>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
              <!-- The environment: the names of the conditions flagged. -->
              <td class="CellRule">
                <xsl:for-each select="$info/harnessEnvironment/@*[. = '1' or . = 'yes' or . = 'true']">
                  <div><xsl:call-template name="fieldName"><xsl:with-param name="name" select="name()"/></xsl:call-template></div>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule"><xsl:value-of select="concat(normalize-space($info/emcCode), ' ')"/></td>
              <td class="CellRule">
                <xsl:for-each select="$info/sleeveGroup/sleeve">
                  <div>
                    <xsl:value-of select="normalize-space(partNumber)"/>
                    <xsl:for-each select="@sleeveMaterial">
                      <xsl:value-of select="concat(substring(' ', 1, number(normalize-space(../partNumber) != '')), '(', ., ')')"/>
                    </xsl:for-each>
                  </div>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
      <xsl:call-template name="partners"><xsl:with-param name="items" select="harness"/></xsl:call-template>
    </div>
  </xsl:template>
</xsl:stylesheet>
