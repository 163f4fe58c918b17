<?xml version="1.0" encoding="UTF-8"?>
<!-- Wiring data as a technician's lists: the wire table (wire, from and to
     equipment with contact, type, colour, length), the equipment list and the
     harness list. Column names are the run's words. -->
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
    <xsl:for-each select="*[not(self::functionalItemRef or self::contactInfo or self::vxinfo)][normalize-space(.) != '']">
      <xsl:value-of select="concat(' ', normalize-space(.))"/>
    </xsl:for-each>
  </xsl:template>
  <xsl:template match="fromEquip | toEquip" mode="contact">
    <xsl:for-each select="contactInfo/contact">
      <div>
        <xsl:value-of select="normalize-space(@contactIdent)"/>
        <xsl:if test="@contactPartNumber"><xsl:value-of select="concat(' (', @contactPartNumber, ')')"/></xsl:if>
      </div>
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
                  <xsl:if test="$info/harnessIdent"><div><xsl:value-of select="concat($wHarness, ' ', normalize-space($info/harnessIdent))"/></div></xsl:if>
                  <xsl:for-each select="($ident/circuitIdent | $info/circuitIdent)[1]">
                    <div><xsl:value-of select="concat($wCircuit, ' ', normalize-space(.))"/></div>
                  </xsl:for-each>
                  <xsl:for-each select="($ident/sectionIdent | $info/sectionIdent)[1]">
                    <div><xsl:value-of select="concat($wSection, ' ', normalize-space(.))"/></div>
                  </xsl:for-each>
                  <xsl:for-each select="$info/routing//functionalItemRef">
                    <div><xsl:value-of select="concat($wRouting, ' ')"/><xsl:apply-templates select="."/></div>
                  </xsl:for-each>
                  <xsl:text> </xsl:text>
                </td>
                <td class="CellRule"><xsl:apply-templates select="fromEquip" mode="wireEnd"/><xsl:text> </xsl:text></td>
                <td class="CellRule"><xsl:apply-templates select="fromEquip" mode="contact"/><xsl:text> </xsl:text></td>
                <td class="CellRule"><xsl:apply-templates select="toEquip" mode="wireEnd"/><xsl:text> </xsl:text></td>
                <td class="CellRule"><xsl:apply-templates select="toEquip" mode="contact"/><xsl:text> </xsl:text></td>
                <td class="CellRule">
                  <xsl:value-of select="normalize-space($info/wireCode/wireType)"/>
                  <xsl:if test="$info/wireCode/wireGauge"><div><xsl:value-of select="concat($wGauge, ' ', normalize-space($info/wireCode/wireGauge))"/></div></xsl:if>
                  <xsl:if test="$info/partNumber"><div><xsl:value-of select="normalize-space($info/partNumber)"/></div></xsl:if>
                  <xsl:text> </xsl:text>
                </td>
                <td class="CellRule"><xsl:value-of select="concat(normalize-space($info/wireColor), ' ')"/></td>
                <td class="CellRule"><xsl:value-of select="normalize-space(concat($info/length, ' ', $info/length/@unitOfMeasure, ' '))"/><xsl:text> </xsl:text></td>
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
        <colgroup><col width="3"/><col width="3"/><col width="3"/><col width="3"/><col width="4"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wEquipment"/></th>
            <th class="CellHead"><xsl:value-of select="$wPartNumber"/></th>
            <th class="CellHead"><xsl:value-of select="$wLocation"/></th>
            <th class="CellHead"><xsl:value-of select="$wNextHigherAssy"/></th>
            <th class="CellHead"><xsl:value-of select="$wContact"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="electricalEquip">
            <tr>
              <td class="CellRule">
                <xsl:call-template name="applicLine"/>
                <xsl:apply-templates select="functionalItemRef"/>
                <xsl:if test="@electricalEquipIdent"><xsl:value-of select="concat(' ', @electricalEquipIdent)"/></xsl:if>
                <xsl:if test="normalize-space(equipName)"><div><xsl:value-of select="normalize-space(equipName)"/></div></xsl:if>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule"><xsl:value-of select="concat(normalize-space(partNumber), ' ')"/></td>
              <td class="CellRule"><xsl:value-of select="concat(normalize-space(installationInfo/installationLocation), ' ')"/></td>
              <td class="CellRule">
                <xsl:for-each select="installationInfo/nextHigherAssy/functionalItemRef">
                  <div><xsl:apply-templates select="."/></div>
                </xsl:for-each>
                <xsl:for-each select="installationInfo/siblingPlugIdent/functionalItemRef">
                  <div><xsl:value-of select="concat($wMatingPlug, ' ')"/><xsl:apply-templates select="."/></div>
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
        <colgroup><col width="2"/><col width="3"/><col width="3"/><col width="2"/><col width="3"/><col width="3"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wHarness"/></th>
            <th class="CellHead"><xsl:value-of select="$wName"/></th>
            <th class="CellHead"><xsl:value-of select="$wPartNumber"/></th>
            <th class="CellHead"><xsl:value-of select="$wVariant"/></th>
            <th class="CellHead"><xsl:value-of select="$wTemperature"/></th>
            <th class="CellHead"><xsl:value-of select="$wSleeves"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="harness">
            <xsl:variable name="info" select="harnessInfo"/>
            <tr>
              <td class="CellRule"><xsl:call-template name="applicLine"/><xsl:value-of select="concat(normalize-space(harnessIdent), ' ')"/></td>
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
                    <xsl:value-of select="concat(' ', normalize-space(.), ' ', @unitOfMeasure)"/>
                  </div>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule">
                <xsl:if test="$info/emcCode"><div><xsl:value-of select="concat($wEmcCode, ' ', normalize-space($info/emcCode))"/></div></xsl:if>
                <xsl:for-each select="$info/sleeveGroup/sleeve">
                  <div><xsl:value-of select="normalize-space(concat(@sleeveMaterial, ' ', partNumber))"/></div>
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
